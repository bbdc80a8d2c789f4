// The card over the board of an imported photo whose copy can no longer be read: it says so and
// offers to pick the photo again, which brings the saved game back once the copy is made anew.
#include <SDL_keycode.h>

#include <algorithm>

#include "audio/audio.h"
#include "i18n/i18n.h"
#include "platform/outside_text.h"
#include "ui/claim.h"
#include "ui/draw.h"
#include "ui/focus.h"
#include "ui/game.h"
#include "ui/pictures.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

constexpr double kCardH = 236;
constexpr double kPadding = 24;

// The photo's name for the message: kept in its own direction, and cut to one line of room.
std::string shownPhotoName(cairo_t* cr, const std::string& levelId, double room) {
    PictureRef picture;
    if (!pictureById(levelId, &picture)) return {};
    const std::string name =
        cutToFit(cr, platform::shownName(picture.name), textStyle(15, false, kLightText), room);
    return "\u2068" + name + "\u2069";
}

}  // namespace

bool PlayingScreen::drawPhotoGone(Ctx& ctx, const store::Settings& s) {
    if (!photoGone) return false;
    const double top = headerHeight(s);
    const Rect table{0, top, ctx.width, std::max(ctx.height - top, 0.0)};
    fillRect(ctx.cr, table, 0x000000, 0.6);
    const double w = std::min(ctx.width - 64, 420.0);
    const Rect card{(ctx.width - w) / 2, table.y + std::max((table.h - kCardH) / 2, 16.0), w,
                    kCardH};
    fillRoundedRect(ctx.cr, card, 18, kPanel, 1);
    strokeRoundedRect(ctx.cr, card, 18, 1, kBorder, 1);
    const double cx = card.x + w / 2;
    const double room = w - 2 * kPadding;
    drawTextCentered(ctx.cr, cx, card.y + 38, i18n::tr("playing.photoGoneTitle"),
                     textStyle(20, true, kAccent, room));
    TextStyle message = textStyle(15, false, kLightText);
    message.wrapWidth = room;
    message.maxLines = 4;
    drawTextCentered(ctx.cr, cx, card.y + 106,
                     i18n::tr("playing.photoGoneMessage",
                              {{"name", shownPhotoName(ctx.cr, game.levelId, room)}}),
                     message);

    const Rect pick{card.x + 20, card.y + kCardH - 66, w - 40, 46};
    fillRoundedRect(ctx.cr, pick, 12, kAccent, ctx.hover(pick) ? 1 : 0.92);
    drawTextCentered(ctx.cr, cx, pick.y + pick.h / 2, i18n::tr("playing.photoGonePick"),
                     textStyle(15, true, kInk, pick.w - 16));
    const bool chosen = claimClick(ctx, focusId("pick a photo"), pick) ||
                        ctx.input.hasKey(SDLK_RETURN) || ctx.input.hasKey(SDLK_RETURN2);
    // The card stands for the table, whose presses go no further.
    claimPress(ctx, focusId("photo gone"), table);
    // Escape leaves for the menu, as from the table.
    if (!chosen && ctx.input.hasKey(SDLK_ESCAPE)) return leave(ctx, s);
    if (!chosen) return false;
    audio::play(audio::Sfx::Click);
    // The game is saved as the screen goes; picking the same photo again brings it back.
    game.saveIfChanged(!core::isPortrait(ctx.width, ctx.height), s.rotationMode);
    Game::instance().push(GameState{PhotoPicker});
    return true;
}

}  // namespace ui::playing
