// Who takes the input, in the manner of Dear ImGui's active item: the control that takes a
// press owns the pointer until its release, and nothing else reacts to that press or to its
// release; a control is known by its id, so a click begun on a card that was replaced meanwhile
// is no click on the card that took its place. The second half of a double click is a click only
// on the control that took the first. A dialog opens a layer that takes every press its controls
// leave, and what is drawn beneath it only paints itself. The keyboard's focus (ui/focus.h) keeps
// to the same layers, so pointer and keys agree on which controls take input.
#pragma once

#include <cstdint>

#include "ui/types.h"

namespace ui {

// A control's name across frames, as ui/focus.h makes them.
using ClaimId = std::uint64_t;

// The frame ends: a release ends the hold of the control that took its press, and so does a
// press that no control took. Run after every frame, before the next frame's input comes in.
void endPointerFrame(const Input& in);
// What shows was replaced at once, by a new screen: the press under way was meant
// for what showed before, and so was the second half of a double click whose first half came
// before, even where a control of the same name shows now.
void pointerContentChanged();

// Takes this frame's press for id when it lies in r, no control took it before and the pointer
// reaches the controls drawn now; id then owns the pointer until the release. True in the
// frame of the press.
bool claimPress(Ctx& ctx, ClaimId id, const Rect& r);
// Whether id owns the pointer: it took the press, which is held or let go this frame.
bool ownsPointer(ClaimId id);
// A click on the control in r: its press taken by id (claimPress, which this calls) and its
// release in r. The second half of a double click counts only on the control the first half was
// a click on. True once per release.
bool claimClick(Ctx& ctx, ClaimId id, const Rect& r);
// id takes the pointer over from the control that took the press, as a scroll that became a
// drag does: that control's release is then no click.
void takeOverPointer(ClaimId id);
// The press under way belongs to nothing any more, like a finger's once a second one pinches:
// its release is nobody's click, and no control takes this frame's press.
void dropPointer();
// Some control owns the pointer, or it was dropped.
bool pointerTaken();
// The pointer reaches the controls drawn now: they lie neither beneath a dialog nor outside the
// part of the screen that takes the pointer.
bool pointerReaches();
// The keys and the focus reach the controls drawn now: they lie beneath no dialog.
bool keysReach();
// The layer the controls drawn now belong to; 0 for the screen's own.
int claimLayer();

// A dialog's controls: drawn while it lives, they are the dialog's layer. The press they leave
// becomes the layer's at its end, so nothing drawn after the dialog takes it, nor its release.
class Layer {
  public:
    explicit Layer(Ctx& ctx);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

  private:
    Ctx& ctx_;
    ClaimId id_;
};

// What a part of the screen drawn beneath another's input keeps from its widgets.
enum class Shielded : int {
    // Pointer, keys and the keyboard's focus: they are only painted, beneath a dialog or into
    // a cache.
    Everything = 0,
    // The pointer and keys only: controls scrolled out from under the pointer's area still
    // take the focus and act on it.
    Pointer = 1,
};

// While alive, the controls drawn meanwhile take no input: a scrolled list beneath the header
// band, the screen beneath a dialog, a card painted into a cache. They take no press and show
// no hover; for the code that reads the input itself, the context's input shows a pointer far
// outside the window with no buttons, wheel or keys. The real input comes back at the end.
class InputShield {
  public:
    InputShield(Ctx& ctx, bool active, Shielded what = Shielded::Everything);
    ~InputShield();
    InputShield(const InputShield&) = delete;
    InputShield& operator=(const InputShield&) = delete;

  private:
    Ctx& ctx_;
    bool active_;
    Shielded what_;
    Input saved_;
};

}  // namespace ui
