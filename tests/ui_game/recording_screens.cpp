/*
 * Records which screens a game builds, updates and destroys, in lists and counters that live as
 * long as the process. The factory turns a state into a screen whose constructor, update and
 * destructor write to them, so a test has to clear them before it starts.
 */
#include "tests/ui_game/recording_screens.h"

#include <algorithm>
#include <memory>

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
        // Counts this screen before comparing, so a second one built while the first lives gives a
        // peak of 2.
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

namespace testing_screens {

std::unique_ptr<ui::Screen> recordingScreen(const ui::GameState& s) {
    // Relies on the kinds from Splash to Licenses being consecutive; outside them the game gets
    // null.
    if (s.kind < ui::Splash || s.kind > ui::Licenses) return nullptr;
    return make(s.kind, s.levelId, s.rows, s.cols, s.elapsedMs);
}

}  // namespace testing_screens
