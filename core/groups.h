// Pieces joined on the table: a group moves, turns and snaps as one, and grows by the
// neighbours in the picture that a drop lays beside it.
#pragma once

#include <vector>

#include "core/puzzle.h"

namespace core {

// The indices of the piece's group, in index order; the piece alone when it has none.
std::vector<int> groupOf(const Puzzle& puzzle, int index);

// Where a piece's neighbour in the picture lies (its box's top-left) for the piece at (x, y)
// turned by rotation: dr rows and dc columns away.
void neighbourSpot(const Puzzle& puzzle, double x, double y, int rotation, int dr, int dc,
                   double& nx, double& ny);

// Moves every member by (dx, dy).
void moveGroup(Puzzle& puzzle, const std::vector<int>& members, double dx, double dy);

// Turns every member by step degrees about the centre of the pivot's box.
void turnGroup(Puzzle& puzzle, const std::vector<int>& members, int pivot, int step);

// Moves the group as little as keeps every member's box's top-left within `within`; the
// left and top edges win where it is wider.
void keepGroupWithin(Puzzle& puzzle, const std::vector<int>& members, const Area& within);

// Joins the group with every loose neighbour in the picture that lies in its place within the
// snap threshold and in the same turn, the group moving onto the first one found. Grows
// `members` by those joined; `seam` receives the pieces on both sides of every joined edge.
// Looks only at the members' own neighbours in the grid, never at the whole table.
bool joinNeighbours(Puzzle& puzzle, std::vector<int>& members, std::vector<int>& seam);

// Takes apart every group that no drop could have made: members in a tray or on the board,
// turned differently, alone, or lying where their places in the picture do not put them.
// Returns the ids of the groups taken apart.
std::vector<int> dropMisfitGroups(Puzzle& puzzle);

}  // namespace core
