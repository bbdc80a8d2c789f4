/*
 * Carries out a player's move on the puzzle and records it as the difference between two
 * snapshots. apply notes the state of the pieces, lets carryOut change the puzzle, then keeps the
 * pieces that differ, along with puzzle-wide values such as the room and the salt. Undo and redo
 * bypass carryOut: they take a Change off the end of one list, write one of its sides back and put
 * it on the end of the other. A Change names pieces by index, so the pieces must keep their order
 * while the history lives.
 */
#include "core/moves.h"

#include <utility>

#include "core/groups.h"

namespace core {

namespace {

PieceState stateOf(const Puzzle& p, int index) {
    const Piece& piece = p.pieces[index];
    return PieceState{index,          piece.x,      piece.y, piece.placed,
                      piece.rotation, piece.inTray, piece.z, piece.group};
}

// Compares positions exactly, with no tolerance, so the slightest shift counts as a change. The
// index is left out because apply compares a piece with its own earlier state.
bool same(const PieceState& a, const PieceState& b) {
    return a.x == b.x && a.y == b.y && a.placed == b.placed && a.rotation == b.rotation &&
           a.inTray == b.inTray && a.z == b.z && a.group == b.group;
}

void restore(Puzzle& p, const std::vector<PieceState>& states) {
    for (const PieceState& s : states) {
        Piece& piece = p.pieces[s.index];
        piece.x = s.x;
        piece.y = s.y;
        piece.placed = s.placed;
        piece.rotation = s.rotation;
        piece.inTray = s.inTray;
        piece.z = s.z;
        piece.group = s.group;
    }
    // edgeGroups is derived from the group ids just rewritten, and setAside would go by the old
    // groups without this. nextGroup only rises there, so undoing a join does not hand its id out
    // again.
    p.noteGroups();
}

// The side of the change a puzzle takes when it is undone (before) or done again (after), on
// the table as it is now: a piece whose tray went with the layout stays on the table, and the
// pieces stay within the table's reach.
void restore(Puzzle& p, const Change& change, bool after, const Table& table) {
    const std::vector<PieceState>& states = after ? change.after : change.before;
    restore(p, states);
    if (p.layoutMode != BoardLayout::ScrollTray) {
        for (const PieceState& s : states) p.pieces[s.index].inTray = false;
    }
    p.edgesOnly = after ? change.edgesOnlyAfter : change.edgesOnlyBefore;
    p.room = after ? change.roomAfter : change.roomBefore;
    p.shuffleSalt = after ? change.saltAfter : change.saltBefore;
    if (change.clock) p.elapsedMs = after ? change.elapsedAfter : change.elapsedBefore;
    // Comes after the room is put back, since the loose pieces are held within the table's bounds
    // and that room; with the old room they could be pulled away from where the change had them.
    p.keepOnTable(table);
}

// Whether the change leaves anything different.
bool empty(const Change& c) {
    // Looking at the before list is enough for the pieces, as apply fills before and after in
    // pairs.
    return c.before.empty() && c.edgesOnlyBefore == c.edgesOnlyAfter &&
           c.saltBefore == c.saltAfter && c.roomBefore.x == c.roomAfter.x &&
           c.roomBefore.y == c.roomAfter.y && c.roomBefore.w == c.roomAfter.w &&
           c.roomBefore.h == c.roomAfter.h && c.elapsedBefore == c.elapsedAfter;
}

// Measures a cell from (x, y), not the padded box, and touching the rim is not yet outside. On a
// board 4 wide, x = -1.2 is outside but -1 is not, and 4.1 is outside but 4 is not.
bool outsideBoard(const Puzzle& p, double x, double y) {
    return x + p.cellW() < 0 || x > p.boardW() || y + p.cellH() < 0 || y > p.boardH();
}

void drop(Puzzle& p, const Move& move, const Table& table, MoveResult& result) {
    Piece& piece = p.pieces[move.piece];
    std::vector<int> members = groupOf(p, move.piece);
    const bool alone = members.size() == 1;
    // The whole group comes to the top with consecutive z values: with nextZ at 10, three members
    // take 10, 11 and 12 and leave nextZ at 13.
    const int z = p.nextZ;
    p.nextZ += static_cast<int>(members.size());
    for (size_t k = 0; k < members.size(); ++k) p.pieces[members[k]].z = z + static_cast<int>(k);
    // The held piece alone is tested. When it snaps, the rest of its group follows, each to its
    // own cell, and leaves the group, since placed pieces belong to none.
    if (p.snapsHome(piece, move.x, move.y, piece.rotation)) {
        for (int i : members) {
            Piece& member = p.pieces[i];
            member.placed = true;
            member.rotation = 0;
            member.inTray = false;
            member.group = 0;
            p.targetOf(member, member.x, member.y);
        }
        result.snapped = true;
        result.sound = Sound::Snap;
        return;
    }
    result.sound = Sound::Drop;
    // For a group, piece.x and piece.y must still hold the old place here, because the shift given
    // to every member is the difference between it and the place in the move.
    if (alone) {
        piece.placed = false;
        if (p.layoutMode == BoardLayout::ScrollTray && outsideBoard(p, move.x, move.y)) {
            piece.inTray = true;
            return;
        }
        piece.inTray = false;
        piece.x = move.x;
        piece.y = move.y;
    } else {
        // A group stays on the table wherever it is let go.
        moveGroup(p, members, move.x - piece.x, move.y - piece.y);
    }
    // Pieces are brought within reach before joining, so neighbours are looked for around the
    // place where the pieces really come to lie.
    keepGroupWithin(p, members, p.reach(table));
    if (p.joining && joinNeighbours(p, members, result.seam)) {
        result.joined = true;
        result.sound = Sound::Join;
    }
}

// The move itself on the puzzle, without the history; the sound it asks for.
MoveResult carryOut(Puzzle& p, const Move& move, const Table& table, RotationMode rotation) {
    const bool onePiece = move.kind == MoveKind::Drop || move.kind == MoveKind::ReturnToTray ||
                          move.kind == MoveKind::Turn;
    if (onePiece && (move.piece < 0 || move.piece >= static_cast<int>(p.pieces.size()))) {
        return {};
    }
    MoveResult result;
    // Taken as changed until a case refuses: a refusal returns a fresh result with changed false,
    // and apply then stops before recording anything.
    result.changed = true;
    switch (move.kind) {
        case MoveKind::Drop:
            drop(p, move, table, result);
            break;
        case MoveKind::ReturnToTray: {
            Piece& piece = p.pieces[move.piece];
            if (p.layoutMode != BoardLayout::ScrollTray) return {};
            piece.placed = false;
            piece.inTray = true;
            result.sound = Sound::Drop;
            break;
        }
        case MoveKind::Turn: {
            Piece& piece = p.pieces[move.piece];
            if (rotation == RotationMode::Off || piece.placed) return {};
            const int step = rotation == RotationMode::Deg180 ? 180 : 90;
            // A group turns as one about the piece turned.
            const std::vector<int> members = groupOf(p, move.piece);
            turnGroup(p, members, move.piece, step);
            if (members.size() > 1) keepGroupWithin(p, members, p.reach(table));
            result.sound = Sound::Click;
            break;
        }
        case MoveKind::ToggleEdgesOnly:
            p.edgesOnly = !p.edgesOnly;
            break;
        case MoveKind::Reshuffle:
            // In the scrolling layout the unplaced pieces go back to the trays first, so they are
            // no longer loose when scatter runs. The turns come last because applyRotationMode
            // seeds itself from shuffleSalt, which scatter moves on.
            if (p.layoutMode == BoardLayout::ScrollTray) p.fillTray();
            p.scatter(7, table);
            p.applyRotationMode(rotation);
            break;
        case MoveKind::Restart:
            p.restart(table);
            p.applyRotationMode(rotation);
            break;
        case MoveKind::SpreadOut:
            p.spreadOut(table);
            break;
        // apply deals with these two before it gets here, as they need the history.
        case MoveKind::Undo:
        case MoveKind::Redo:
            return {};
    }
    return result;
}

// Past the limit the oldest change falls off the front, so the 51st move kept makes the first one
// impossible to take back.
void keep(std::vector<Change>& list, Change&& change) {
    list.push_back(std::move(change));
    if (list.size() > kUndoLimit) list.erase(list.begin());
}

}  // namespace

void History::clear() {
    done_.clear();
    undone_.clear();
}

MoveResult apply(Puzzle& p, History& history, const Move& move, const Table& table,
                 RotationMode rotation) {
    if (move.kind == MoveKind::Undo || move.kind == MoveKind::Redo) {
        const bool undo = move.kind == MoveKind::Undo;
        std::vector<Change>& from = undo ? history.done_ : history.undone_;
        std::vector<Change>& to = undo ? history.undone_ : history.done_;
        if (from.empty()) return {};
        Change change = std::move(from.back());
        from.pop_back();
        restore(p, change, !undo, table);
        keep(to, std::move(change));
        MoveResult result;
        result.changed = true;
        result.sound = Sound::Click;
        return result;
    }
    const int n = static_cast<int>(p.pieces.size());
    std::vector<PieceState> before;
    before.reserve(n);
    // Every piece is noted, not just the one moved, because a group drop, a reshuffle or a restart
    // can alter many.
    for (int i = 0; i < n; ++i) before.push_back(stateOf(p, i));
    Change change;
    change.edgesOnlyBefore = p.edgesOnly;
    change.roomBefore = p.room;
    change.saltBefore = p.shuffleSalt;
    change.elapsedBefore = p.elapsedMs;

    MoveResult result = carryOut(p, move, table, rotation);
    if (!result.changed) return result;
    for (int i = 0; i < n; ++i) {
        const PieceState now = stateOf(p, i);
        if (same(now, before[i])) continue;
        change.before.push_back(before[i]);
        change.after.push_back(now);
    }
    change.edgesOnlyAfter = p.edgesOnly;
    change.roomAfter = p.room;
    change.saltAfter = p.shuffleSalt;
    change.elapsedAfter = p.elapsedMs;
    change.clock = move.kind == MoveKind::Restart;
    p.noteGroups();
    // A move that ran but left all as it was reports changed false and returns before undone_ is
    // cleared, so redo stays possible.
    if (empty(change)) return {};
    keep(history.done_, std::move(change));
    // The undone changes hold states that followed from the puzzle before this move, so they can
    // no longer be done again.
    history.undone_.clear();
    return result;
}

}  // namespace core
