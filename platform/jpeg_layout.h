// What a JPEG's markers tell before any of it is decoded: its frame, how many scans it has and
// whether they are all there.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct JpegLayout {
    bool framed = false;  // a frame header was found; the fields below are known only then
    int width = 0;
    int height = 0;
    int components = 0;
    // Every coefficient held until the last scan: a progressive file, or one whose components
    // come in scans of their own.
    bool buffered = false;
    // The coefficient blocks of all components, as many as libjpeg keeps for a buffered file.
    int64_t blocks = 0;
    long scans = 0;
    // Every coefficient of every component is brought to its last bit by a scan whose header
    // is in the file, so a file without EOI lacks at most the end of its last scan's data.
    bool allScans = false;
};

// Walks the segments of a JPEG from its start marker, over the entropy-coded data of each scan,
// to EOI or the end of the bytes. Never reads past size.
JpegLayout readJpegLayout(const unsigned char* data, size_t size);

}  // namespace platform
