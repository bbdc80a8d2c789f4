// Immediate-mode widgets: each call draws its control on the frame's cairo context and
// returns what the player did with it this frame. A click is claimed (ui/claim.h) by the first
// widget drawn under its press, which alone may take its release, and each plays the click.
// Each control also registers for the keyboard's focus (ui/focus.h) under its label, and
// Enter or Space acts on the focused one as its click would.
#pragma once

#include <string>

#include "ui/text.h"
#include "ui/types.h"

namespace ui {

// The interface palette.
inline constexpr unsigned kInk = 0x0E1320;
inline constexpr unsigned kPanel = 0x182033;
inline constexpr unsigned kBorder = 0x2A3350;
inline constexpr unsigned kAccent = 0xF5A623;
inline constexpr unsigned kLightText = 0xF2F2F2;
inline constexpr unsigned kMutedText = 0x8892A6;
inline constexpr unsigned kPrimaryText = 0x1A1A1A;
inline constexpr unsigned kSuccess = 0x4CAF50;
inline constexpr unsigned kSolvedText = 0xA5D6A7;

// A control a screen draws itself: registers r under name for the focus, rings it while it
// holds the keyboard's focus (corners of that radius), and claims the frame's click in r or the
// key that acts on it. Plays no sound.
bool focusableClick(Ctx& ctx, const Rect& r, const std::string& name, double radius);
// The ring around the control in r (corners of that radius) that holds the keyboard's focus.
void focusRing(Ctx& ctx, const Rect& r, double radius);

// At least 900 x 620 logical pixels; anything smaller uses the compact sizes.
bool isLargeLayout(const Ctx& ctx);

// How a difficulty chip is marked on the level select screen.
enum class ChipState : int { Plain = 0, Solved = 1, Next = 2, InProgress = 3 };

bool menuButton(Ctx& ctx, const Rect& rect, const std::string& label, bool primary);
// The back button stands in the top corner where a line starts: top right in a right-to-left
// layout (rtl), its arrow pointing right. Without rtl, the active language's direction.
Rect backButtonRect(const Ctx& ctx, bool rtl);
Rect backButtonRect(const Ctx& ctx);
bool backButton(Ctx& ctx, bool rtl);
bool backButton(Ctx& ctx);
// Back button plus centred title; returns the header height.
double screenHeader(Ctx& ctx, const std::string& title, bool* backClicked);
// The style screenHeader writes its title in.
TextStyle screenHeaderStyle(const Ctx& ctx);
bool difficultyChip(Ctx& ctx, const Rect& rect, const std::string& label, ChipState state);
// Always false when disabled.
bool letterButton(Ctx& ctx, const Rect& rect, const std::string& letter, bool disabled);
// language: that of the label when it is not the active catalogue's (TextStyle::language).
bool plainButton(Ctx& ctx, const Rect& rect, const std::string& label, bool selected,
                 const char* language = nullptr);
// The new value in 0..1 while the button pressed on it is held or Left and Right move it, else
// value unchanged. It fills from the right in a right-to-left language.
double slider(Ctx& ctx, const Rect& rect, double value);
// The new state: toggled when the row was activated.
bool toggleRow(Ctx& ctx, const Rect& rect, const std::string& label, bool on);
bool colorSwatch(Ctx& ctx, const Rect& rect, unsigned color, bool selected);
// Copyright and version lines ending at bottom.
void footer(Ctx& ctx, double bottom);
// The top of those lines' text.
double footerTop(double bottom);
// Modal dialog over everything drawn so far: 1 confirmed, -1 cancelled, 0 undecided. Its layer
// takes the frame's press, so nothing drawn after it reacts; what is drawn before it belongs
// under an InputShield (ui/claim.h).
int confirmDialog(Ctx& ctx, const std::string& title, const std::string& message,
                  const std::string& okLabel, const std::string& cancelLabel);

// Seconds the pointer rests on a control before its tooltip shows.
inline constexpr double kTooltipDelay = 0.6;
// A short text below anchor, in a small panel kept inside the window, once the pointer has
// rested on anchor for kTooltipDelay; call after everything it should lie over. True while
// shown.
bool tooltip(Ctx& ctx, const Rect& anchor, const std::string& text);

// A quiet notice across the top of the window, its top edge at `top`: the text wrapped to two
// lines between a warning mark and a close mark. Clicking it anywhere dismisses it.
Rect noticeBarRect(const Ctx& ctx, double top, const std::string& text);
// True when the player dismissed it this frame; alpha fades the whole bar.
bool noticeBar(Ctx& ctx, double top, const std::string& text, double alpha);

// Wheel, drag and fling for one scrollable area; call before drawing its content.
void applyScroll(Ctx& ctx, const Rect& rect, double contentHeight, double* scroll);
// A thin thumb at the edge where the lines end, the right one or in a right-to-left language
// the left; nothing when the content fits.
void scrollbar(Ctx& ctx, const Rect& rect, double contentHeight, double scroll);
// Animated headline: every letter bobs and tilts with its own phase.
void wavyTitle(Ctx& ctx, double cx, double cy, const std::string& text, double size);

// The texts built from numbers keep their left-to-right order in a right-to-left line.
// "MM:SS" below one hour, "H:MM:SS" from then on; a negative reading shows as "00:00".
std::string formatTime(long long milliseconds);
// The local date and time, written as the active language writes them.
std::string formatDateTime(long long millisecondsSinceEpoch);
// "5×6": rows by columns.
std::string formatGrid(int rows, int cols);
// "21/42": done of total.
std::string formatCount(int done, int total);
// "45%" for 0.45, rounded to whole percent.
std::string formatPercent(double fraction);
// What stands between the parts of a one-line title or caption.
inline constexpr const char* kDotSeparator = "  \u00B7  ";
// "Level 3".
std::string levelLabel(int number);
// "Level 3  ·  5×6".
std::string levelTitle(int number, int rows, int cols);
// The back button's text: the arrow before the word. A right-to-left line starts at its
// right end, so there the arrow stands right of the word and is mirrored to point right.
std::string backLabel();

}  // namespace ui
