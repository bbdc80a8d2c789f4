// Keyboard focus across the controls of a screen, in the manner of Dear ImGui's navigation:
// every control that can act registers itself each frame with its rectangle; one of them holds
// the focus from frame to frame. Tab and Shift+Tab go through them in the order they were
// registered, the arrows to the nearest one that way on screen, Enter and Space act on it as a
// click would. A dialog's layer (ui/claim.h) takes it: while the layer registers anything, only
// its controls take the focus. The ring around the focused control shows once the keyboard moved it
// and hides again when the mouse is used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/claim.h"
#include "ui/types.h"

namespace ui {

// A control's name across frames: its label or place, mixed with the scopes around it.
using FocusId = ClaimId;

struct FocusItem {
    FocusId id = 0;
    Rect rect;
    int layer = 0;
    // The control a layer's focus starts on, such as a dialog's confirming button.
    bool preferred = false;
    // The scrolled area the control lies in, or null.
    const void* area = nullptr;
    // The scope it was registered in.
    FocusId scope = 0;
    // It takes Left and Right itself while focused, as a slider does.
    bool range = false;
};

enum class NavMove : int { None = 0, Next, Previous, Left, Right, Up, Down };

// The move a key asks for: Tab (Shift+Tab back) or an arrow; None for any other key.
NavMove navMoveForKey(int keycode, bool shift);

// Where the focus goes from `from` among items, in registration order: Tab and Shift+Tab wrap
// around, an arrow goes to the nearest item lying that way on screen and stays where there is
// none. Without a current item, forward moves start at the first item and backward ones at the
// last. Left and right follow the screen, also in a right-to-left language, as GTK's do.
FocusId navigate(const std::vector<FocusItem>& items, FocusId from, NavMove move);

// The id of a control named `name` inside `scope` (0 outside any).
FocusId focusId(const std::string& name, FocusId scope = 0);

// Starts the frame's focus: takes the keys that move the focus or act on it out of the
// frame's input, judged on the controls the last frame registered, and hides the ring at the
// mouse's use. Enter and Space stay in the input while nothing holds the focus. A new screen
// starts without focus. Run before anything is drawn.
void beginFocusFrame(Ctx& ctx, bool newScreen);

// Registers a control for this frame in the current layer; its id names it in the calls below
// and to the pointer (ui/claim.h). A name registered twice in one frame gets a second id of its
// own. While held, the control is not registered but still gets its id.
FocusId focusable(const std::string& name, const Rect& rect);
// As focusable, the control the layer's focus starts on.
FocusId preferredFocusable(const std::string& name, const Rect& rect);
// As focusable, a control that takes Left and Right itself while it holds the focus.
FocusId rangeFocusable(const std::string& name, const Rect& rect);
// The steps Right (+1) and Left (-1) asked of the range control this frame; once.
int focusSteps(FocusId id);
// Whether the ring is to be drawn around the control.
bool focusRingShows(FocusId id);
// Whether Enter or Space acted on the control this frame; true once per key.
bool focusActivated(FocusId id);
// The control was clicked: the focus follows the click, as GTK's does, without a ring.
void focusClicked(FocusId id);

// Controls drawn meanwhile take no focus, as the header beside a table that takes the keys
// itself; they still take the pointer. They are not registered, show no ring and do not act on
// keys. A dialog's layer (ui/claim.h) keeps the focus of the layers beneath as they were.
class FocusHold {
  public:
    explicit FocusHold(bool active);
    ~FocusHold();
    FocusHold(const FocusHold&) = delete;
    FocusHold& operator=(const FocusHold&) = delete;

  private:
    bool active_;
};

// Names the controls registered meanwhile after a part of the screen, such as a level's card,
// so the same label on two cards makes two controls.
class FocusScope {
  public:
    explicit FocusScope(const std::string& name);
    ~FocusScope();
    FocusScope(const FocusScope&) = delete;
    FocusScope& operator=(const FocusScope&) = delete;

    // Whether the focus is on a control the last frame registered in this scope.
    bool holdsFocus() const;

  private:
    FocusId outer_;
    FocusId id_;
};

// Controls registered meanwhile lie in the area scrolled by *scroll.
class FocusArea {
  public:
    explicit FocusArea(const double* scroll);
    ~FocusArea();
    FocusArea(const FocusArea&) = delete;
    FocusArea& operator=(const FocusArea&) = delete;

  private:
    const void* outer_;
};

// Scrolls the area so that the control the keyboard just focused in it lies inside visible.
// Call before the area's applyScroll, which keeps the scroll within the content.
void revealFocus(const Rect& visible, double* scroll);

}  // namespace ui
