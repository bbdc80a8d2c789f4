// One scrolling tray of unplaced pieces along a window edge, without a window: where it lies,
// where its fold tab is, and how the wheel, a drag and the glide move its scroll.
#pragma once

#include <vector>

#include "core/puzzle.h"
#include "ui/fling.h"
#include "ui/types.h"

namespace ui::playing {

inline constexpr double kTrayThickness = 112;
inline constexpr double kTrayMargin = 8;
inline constexpr double kTraySlot = 104;
inline constexpr double kThumbBox = 96;
inline constexpr double kTrayDragThreshold = 12;

// A piece's place in a tray: the square its thumbnail is centred in.
struct TraySlot {
    core::Piece* piece = nullptr;
    Rect box;
};

// What the trays do with a press on them.
enum class TrayGesture { None, OnPiece, Scroll, ScrollBar };

struct Tray {
    // How far the pieces have moved along the tray, from 0 on.
    double scroll = 0;
    Fling velocity;
    // Where the tray lies in the window; empty while folded or when the layout has no trays.
    Rect rect;
    // The scroll bar; empty when every piece fits.
    Rect bar;
    // Scroll units per window unit the bar moves, and the scroll's end.
    double barTravel = 0;
    double maxScroll = 0;
    // The slots in view, as last laid out.
    std::vector<TraySlot> slots;
    bool collapsed = false;
    // Whether the held piece has been over the tray since it was taken.
    bool crossed = false;

    // Wheel steps scroll a slot each, within 0..maxScroll, and end a glide.
    void wheel(double steps, double maxScroll);
    // The piece whose slot holds the window point; null between pieces.
    core::Piece* pieceAt(double x, double y) const;
    // Whether the window point grabs the scroll bar, which takes a little more than it shows.
    bool onBar(double x, double y) const;
    // The pointer dragged the pieces by movement along the tray; never before the first slot.
    void drag(double movement, double dt);
    // One frame of the glide after a drag, held within 0..maxScroll; reaching an end stops it.
    void glide(double dt, double maxScroll);
};

// Window rectangle of scrolling tray t (0 or 1), whether or not it is folded.
Rect trayRectFor(int t, double w, double h, double headerH);
// The fold tab of tray t; it moves to the window edge while the tray is folded.
Rect foldTabRect(int t, double w, double h, double headerH, bool collapsed);

}  // namespace ui::playing
