#include "ui/app_context.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cairo.h>

#include <string>

#include "i18n/i18n.h"
#include "store/file_notices.h"
#include "store/settings.h"
#include "tests/support/screen_frame.h"
#include "tests/support/temp_dir.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/imagery.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/screens/screens.h"

namespace {

unsigned centreOf(cairo_surface_t* image) {
    cairo_surface_flush(image);
    const int x = cairo_image_surface_get_width(image) / 2;
    const int y = cairo_image_surface_get_height(image) / 2;
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                        y * cairo_image_surface_get_stride(image));
    return row[x] & 0xFFFFFF;
}

void countPaint(cairo_t*, void* user) {
    ++*static_cast<int*>(user);
}

struct Case {
    unsigned photo;
    const char* language;
};

// Several games one after the other in one process, each with a context of its own: none
// sees the screen stack, the store, the language, the menu's notices, the photograph or the
// textures of the one before.
TEST(FreshContext, EachGameStartsFromNothingTheOneBeforeLeft) {
    const Case cases[] = {{0xFF0000, "de"}, {0x0000FF, "fr"}, {0x00FF00, "ja"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ScreenFrame view(200, 150, ScreenFrame::Assets::Private);
        EXPECT_EQ(ScreenFrame::depth(), 1u);
        EXPECT_EQ(ScreenFrame::top().kind, ui::Splash);
        EXPECT_EQ(store::settings().language, "");
        EXPECT_EQ(i18n::currentLanguage(), "en");
        EXPECT_TRUE(view.app->menuNotices.state.notices.empty());

        view.writePhoto("level1", 40, 30, c.photo);
        cairo_surface_t* photo = ui::boardImage("level1", 40, 30);
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(centreOf(photo), c.photo);

        int painted = 0;
        EXPECT_NE(ui::gpuTexture("probe", 4, 4, countPaint, &painted), nullptr);
        EXPECT_EQ(painted, 1);
        EXPECT_EQ(ui::gpuCacheMisses(), 1);

        // What this game leaves behind.
        store::settings().language = c.language;
        i18n::setLanguage(c.language);
        store::noteFileTrouble(store::FileTrouble::Unwritable, "/d/saves.dat");
        ScreenFrame::open(ui::GameState{ui::Settings});
        ScreenFrame::startWith(ui::GameState{ui::Menu});
        view.run();
        EXPECT_EQ(view.app->menuNotices.state.notices.size(), 1u);
    }
}

// Without closing the screen or flushing the store: the context's own order still has the
// screen save into the store before the store's writers end.
TEST(AppContextTeardown, TheOpenScreenIsSavedBeforeTheStoreGoes) {
    const std::string dir = makeTempDir();
    ASSERT_FALSE(dir.empty());
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    {
        ui::AppContext app;
        store::init();
        ui::Game& game = ui::Game::instance();
        game.setScreenFactory(ui::makeScreen);
        game.resetTo(ui::GameState{ui::Playing, "level1", 5, 6});
        game.ensureScreen();
        auto* playing = dynamic_cast<ui::playing::PlayingScreen*>(game.current.get());
        ASSERT_NE(playing, nullptr);
        playing->game.play(core::Move::of(core::MoveKind::ToggleEdgesOnly), store::settings());
    }
    {
        ui::AppContext again;
        store::init();
        const store::SavedPuzzle& saved = store::currentPuzzle();
        EXPECT_TRUE(saved.valid);
        EXPECT_EQ(saved.imageId, "level1");
        EXPECT_TRUE(saved.edgesOnly);
    }
    removeTempDir(dir);
}

}  // namespace
