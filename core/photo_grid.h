#pragma once

#include <vector>

// The grids a photo is cut into: about so many pieces, each as near to square as the photo's
// shape allows.
namespace core {

struct Grid {
    int rows = 0;
    int cols = 0;
};

// The piece counts a photo is offered at, fewest first; a grid has about so many.
const std::vector<int>& photoPieceCounts();

// The count offered that lies nearest to count.
int nearestPhotoCount(int count);

// The grid of about count pieces (within a tenth) for a picture of this width over height
// whose pieces come nearest to square; between grids as square, the one nearer count, then
// the smaller. At least two rows and two columns.
Grid photoGrid(int count, double aspect);

// Whether a photo of some shape gets this grid at one of the counts offered.
bool isPhotoGrid(int rows, int cols);

}  // namespace core
