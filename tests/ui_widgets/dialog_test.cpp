#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "i18n/i18n.h"
#include "tests/support/frame.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

// In a 1280 x 800 window the box is {460, 290, 360, 220}; cancel {480, 444, 150, 46},
// OK {650, 444, 150, 46}.
int dialog(Frame& f) {
    return ui::confirmDialog(f.ctx, "Quit?", "Progress is saved.", "OK", "No");
}

struct ClickCase {
    double x, y;
    int expected;
};

TEST(ConfirmDialog, ClickResults) {
    const ClickCase cases[] = {
        {700, 460, 1},   // OK
        {500, 460, -1},  // cancel
        {640, 460, 0},   // between the buttons
        {640, 350, 0},   // on the message
        {100, 100, -1},  // outside the box
        {820, 400, -1},  // right edge of the box is outside
    };
    for (const ClickCase& c : cases) {
        Frame f(1280, 800);
        f.click(c.x, c.y);
        EXPECT_EQ(dialog(f), c.expected) << c.x << "," << c.y;
        EXPECT_TRUE(ui::pointerTaken()) << c.x << "," << c.y;
    }
}

TEST(ConfirmDialog, KeysDecideAndEscapeWins) {
    struct KeyCase {
        std::vector<int> keys;
        int expected;
    };
    const KeyCase cases[] = {
        {{13}, 1}, {{0x4000009E}, 1}, {{27}, -1}, {{13, 27}, -1}, {{27, 13}, -1}, {{32}, 0},
    };
    for (const KeyCase& c : cases) {
        Frame f(1280, 800);
        f.next().keys = c.keys;
        EXPECT_EQ(dialog(f), c.expected);
    }
}

TEST(ConfirmDialog, BlocksOnlyWidgetsDrawnAfterIt) {
    Frame f(1280, 800);
    const ui::Rect under{640, 440, 40, 40};
    f.click(660, 460);  // on the OK button and on the widget
    EXPECT_EQ(dialog(f), 1);
    EXPECT_FALSE(ui::plainButton(f.ctx, under, "x", false));

    f.click(660, 460);
    EXPECT_TRUE(ui::plainButton(f.ctx, under, "x", false));
    EXPECT_EQ(dialog(f), 0);

    f.next();
    EXPECT_EQ(dialog(f), 0);
}

TEST(ConfirmDialog, NarrowWindowShrinksTheBox) {
    Frame f(300, 600);
    // bw = 236: box {32, 190, 236, 220}; buttons 88 wide at y 344: cancel 52, OK 160.
    f.click(200, 360);
    EXPECT_EQ(dialog(f), 1);
    f.click(60, 360);
    EXPECT_EQ(dialog(f), -1);
    f.click(150, 360);
    EXPECT_EQ(dialog(f), 0);
}

struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// Where the message's ink lies: the pixels in which the dialog drawn with it differs from
// the same dialog drawn without it.
Ink messageInk(int width, int height, const std::string& message) {
    Frame with(width, height), without(width, height);
    ui::confirmDialog(with.ctx, "Level locked", message, "OK", "Cancel");
    ui::confirmDialog(without.ctx, "Level locked", "", "OK", "Cancel");
    cairo_surface_flush(with.surface);
    cairo_surface_flush(without.surface);
    const int stride = cairo_image_surface_get_stride(with.surface);
    Ink ink;
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(with.surface) + y * stride);
        const auto* b = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(without.surface) + y * stride);
        for (int x = 0; x < width; ++x) {
            if (a[x] == b[x]) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// Every language's longest dialog messages stay inside the box, centred on the message line
// and clear of the title (centred 40 below the box top) and the buttons (66 above its bottom),
// in a wide window and in a narrow one.
TEST(ConfirmDialog, LongMessagesStayInsideTheBox) {
    ASSERT_TRUE(ui::registerBundledFonts());
    const struct { int width, height; } windows[] = {{1280, 800}, {300, 600}};
    for (const i18n::Language& language : i18n::languages()) {
        i18n::setLanguage(language.code);
        const std::string messages[] = {
            i18n::tr("levels.lockedMessage", {{"prev", "11"}, {"level", "12"}}),
            i18n::tr("playing.confirmShuffleMessage"),
            i18n::tr("playing.confirmRestartMessage"),
            i18n::tr("settings.resetProgressMessage"),
        };
        for (const auto& window : windows) {
            const double bw = std::min(window.width - 64, 360);
            const double boxX = (window.width - bw) / 2;
            const double boxY = (window.height - 220) / 2;
            for (const std::string& message : messages) {
                const Ink ink = messageInk(window.width, window.height, message);
                const std::string where =
                    language.code + " " + std::to_string(window.width) + ": " + message;
                ASSERT_GE(ink.right, ink.left) << where;
                EXPECT_GE(ink.left, boxX + 16) << where;
                EXPECT_LE(ink.right, boxX + bw - 16) << where;
                // Lines are centred by their advance: a CJK full stop leaves its cell half empty.
                EXPECT_NEAR((ink.left + ink.right) / 2.0, boxX + bw / 2, 6) << where;
                EXPECT_GT(ink.top, boxY + 54) << where;
                EXPECT_LT(ink.bottom, boxY + 220 - 66 - 4) << where;
                EXPECT_NEAR((ink.top + ink.bottom) / 2.0, boxY + 100, 6) << where;
            }
        }
    }
}

}  // namespace
