#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/image.h"

// The player's own photographs: decoded upright at the size needed, and imported as a copy
// that outlives the original.
namespace platform {

// The longest side an imported copy keeps: enough pixels for the board at 200 % in a window of
// 3840 x 2160. The board is largest at 100 % between the scrolling trays, 0.94 of the
// 3584 px beside them wide for a panorama, 3369 px; players zoom to 200 %, twice that.
// Copies kept at a smaller limit before keep their size.
constexpr int kMaxImportedSide = 6740;

// The long side of a copy when a photo's decode at kMaxImportedSide would not fit in the
// decoding budget alone: the largest in steps of a fifth down to 2500 that fits, the limit a
// copy had before, which the budget then judges as it always did.
int importSideFor(const std::vector<unsigned char>& bytes);

struct PhotoImport {
    ImageStatus status = ImageStatus::Unreadable;
    // The photo was read but its copy could not be written (a full disk, a read-only data
    // directory): status is then Unreadable, and the player is told about the disk instead.
    bool notKept = false;
    // 16 hex digits of a hash of the file's content: the copy's name. Empty unless Ok.
    std::string hash;
    // The copy's size, upright.
    int width = 0;
    int height = 0;
    // The copies were written by this import, not found from an earlier one.
    bool made = false;
};

// Where importPhoto keeps the copy named hash in dir, and its blurred variant.
std::string importedCopyPath(const std::string& dir, const std::string& hash, bool blurred);

// Removes what a killed import left half written in dir: the temporary files under the names
// importPhoto gives them, and nothing else. Returns how many. For the start, before any import.
int removeImportLeftovers(const std::string& dir);

// Removes the copy named hash in dir and its blurred variant.
void removeImportedCopies(const std::string& dir, const std::string& hash);

// Reads the JPEG or PNG at path within the decoder's limits, turns it upright by its EXIF
// orientation, scales it so its long side is at most importSideFor its bytes and writes it and its
// blurred variant as dir/<hash>.jpg and dir/<hash>_blur.jpg (dir is made when missing), each
// written in full under a temporary name before it takes its own. The same content gives the
// same hash; a copy already there that reads back is kept without decoding the file again.
// Unreadable also tells that the copies could not be written. Says nothing on standard error:
// the caller tells the player.
PhotoImport importPhoto(const std::string& path, const std::string& dir);

// The JPEG or PNG at path upright, as an opaque CAIRO_FORMAT_RGB24 surface whose long side
// is at most maxSide (never enlarged; below 1, no limit). A JPEG is decoded at the smallest
// DCT scale that still reaches maxSide. Null on failure, with the reason in *status when
// given. Says nothing on standard error and may be called from any thread.
cairo_surface_t* decodePhoto(const std::string& path, int maxSide, ImageStatus* status = nullptr);

}  // namespace platform
