// The header in a right-to-left language: every control stands where its left-to-right place
// stands mirrored across the window, and takes its clicks there.
#include <vector>

#include "harness.h"
#include "i18n/i18n.h"
#include "store/settings.h"
#include "ui/widgets.h"

namespace playing_test {
namespace {

class PlayingHeader : public Harness {
  protected:
    void TearDown() override {
        i18n::setLanguage("en");
        Harness::TearDown();
    }

    // The header's controls, drawn at w x h in language: back, the three aids, the zoom
    // controls' "−" and the tool row.
    std::vector<ui::Rect> controls(const char* language, int w, int h) {
        i18n::setLanguage(language);
        start(4, 5);
        width = w;
        height = h;
        frame();
        std::vector<ui::Rect> out{ui::backButtonRect(view.ctx)};
        for (const ui::Rect& r : screen->aidButtons) out.push_back(r);
        out.push_back({screen->zoomControlsX, 12, 34, 30});
        for (const ui::Rect& r : screen->toolButtons) out.push_back(r);
        return out;
    }
};

TEST_F(PlayingHeader, RightToLeftMirrorsEveryControlAndClicksFindThem) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    const char* const names[] = {"back", "picture", "edges",   "pause", "zoom out",
                                 "undo", "shuffle", "restart", "spread"};
    const struct {
        const char* language;
        int w, h;
    } cases[] = {{"ar", 1280, 800}, {"he", 1280, 800}, {"ar", 800, 560}, {"he", 1000, 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.w));
        const std::vector<ui::Rect> ltr = controls("en", c.w, c.h);
        const std::vector<ui::Rect> rtl = controls(c.language, c.w, c.h);
        ASSERT_EQ(ltr.size(), rtl.size());
        for (size_t i = 0; i < ltr.size(); ++i) {
            SCOPED_TRACE(names[i]);
            ASSERT_GT(ltr[i].w, 0);
            EXPECT_DOUBLE_EQ(rtl[i].x, c.w - ltr[i].x - ltr[i].w);
            EXPECT_DOUBLE_EQ(rtl[i].y, ltr[i].y);
            EXPECT_DOUBLE_EQ(rtl[i].w, ltr[i].w);
        }
        // The back button by the right edge, the pause button left of the title.
        EXPECT_GT(rtl[0].x, c.w / 2);
        EXPECT_LT(rtl[3].x, c.w / 2);

        const ui::Rect pause = screen->aidButtons[ui::playing::kPauseAid];
        moveTo(pause.x + pause.w / 2, pause.y + pause.h / 2);
        press();
        release();
        EXPECT_TRUE(screen->game.paused) << "the mirrored pause button took no click";
        screen->game.paused = false;
    }
}

}  // namespace
}  // namespace playing_test
