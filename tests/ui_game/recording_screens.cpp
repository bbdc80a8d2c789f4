#include "tests/ui_game/recording_screens.h"

#include <algorithm>
#include <memory>

#include "ui/screens/screens.h"

namespace testing_screens {

std::vector<Built>& built() {
    static std::vector<Built> v;
    return v;
}
std::vector<int>& destroyed() {
    static std::vector<int> v;
    return v;
}
std::vector<int>& updated() {
    static std::vector<int> v;
    return v;
}
int& alive() {
    static int n = 0;
    return n;
}
int& peakAlive() {
    static int n = 0;
    return n;
}

}  // namespace testing_screens

namespace {

using namespace testing_screens;

class RecordingScreen : public ui::Screen {
  public:
    explicit RecordingScreen(Built b) : kind_(b.kind) {
        built().push_back(std::move(b));
        peakAlive() = std::max(peakAlive(), ++alive());
    }
    ~RecordingScreen() override {
        --alive();
        destroyed().push_back(kind_);
    }
    void update(ui::Ctx&) override { updated().push_back(kind_); }

  private:
    int kind_;
};

std::unique_ptr<ui::Screen> make(int kind, const std::string& levelId = "", int rows = 0,
                                 int cols = 0, long long elapsedMs = 0) {
    return std::make_unique<RecordingScreen>(Built{kind, levelId, rows, cols, elapsedMs});
}

}  // namespace

namespace ui {

std::unique_ptr<Screen> makeSplashScreen() {
    return make(Splash);
}
std::unique_ptr<Screen> makeMenuScreen() {
    return make(Menu);
}
std::unique_ptr<Screen> makeLevelSelectScreen() {
    return make(LevelSelect);
}
std::unique_ptr<Screen> makePlayingScreen(const std::string& levelId, int rows, int cols) {
    return make(Playing, levelId, rows, cols);
}
std::unique_ptr<Screen> makeSolvedScreen(const std::string& levelId, int rows, int cols,
                                         long long elapsedMs) {
    return make(Solved, levelId, rows, cols, elapsedMs);
}
std::unique_ptr<Screen> makeGalleryScreen() {
    return make(Gallery);
}
std::unique_ptr<Screen> makeSettingsScreen() {
    return make(Settings);
}
std::unique_ptr<Screen> makeAboutScreen() {
    return make(About);
}
std::unique_ptr<Screen> makeLicensesScreen() {
    return make(Licenses);
}

}  // namespace ui
