#include "platform/jpeg_layout.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

// As libjpeg's bounds: more components or a sampling factor past 4 it refuses anyway.
constexpr int kMaxComponents = 10;
constexpr int kCoefficients = 64;
// Above every successive-approximation bit: the coefficient was in no scan.
constexpr int kNever = 99;

struct Component {
    int id = 0;
    int h = 1;
    int v = 1;
    int finestBit[kCoefficients];
};

struct Walk {
    JpegLayout layout;
    bool arithmetic = false;
    Component components[kMaxComponents];
};

unsigned be16(const unsigned char* p) {
    return unsigned{p[0]} << 8 | p[1];
}

bool isFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(unsigned char marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// Markers without a length: TEM, RST0 to RST7, SOI and EOI.
bool standsAlone(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
}

int64_t roundUp(int64_t n, int64_t step) {
    return (n + step - 1) / step * step;
}

// The blocks libjpeg keeps for a component: its samples in whole blocks, padded to whole MCUs.
int64_t blocksOf(const Component& c, int hMax, int vMax, int w, int h) {
    const int64_t across = (int64_t{w} * c.h + int64_t{hMax} * 8 - 1) / (int64_t{hMax} * 8);
    const int64_t down = (int64_t{h} * c.v + int64_t{vMax} * 8 - 1) / (int64_t{vMax} * 8);
    return roundUp(across, c.h) * roundUp(down, c.v);
}

bool readFrame(Walk* walk, unsigned char marker, const unsigned char* seg, size_t len) {
    JpegLayout& l = walk->layout;
    if (l.framed || len < 6) return false;
    const int n = seg[5];
    if (n < 1 || n > kMaxComponents || len < 6 + size_t{3} * n) return false;
    l.height = static_cast<int>(be16(seg + 1));
    l.width = static_cast<int>(be16(seg + 3));
    l.components = n;
    l.buffered = isProgressive(marker);
    walk->arithmetic = marker >= 0xC9;
    int hMax = 1;
    int vMax = 1;
    for (int i = 0; i < n; ++i) {
        Component& c = walk->components[i];
        c.id = seg[6 + 3 * i];
        c.h = std::clamp(seg[7 + 3 * i] >> 4, 1, 4);
        c.v = std::clamp(seg[7 + 3 * i] & 15, 1, 4);
        std::fill(std::begin(c.finestBit), std::end(c.finestBit), kNever);
        hMax = std::max(hMax, c.h);
        vMax = std::max(vMax, c.v);
    }
    for (int i = 0; i < n; ++i)
        l.blocks += blocksOf(walk->components[i], hMax, vMax, l.width, l.height);
    l.framed = true;
    return true;
}

void readScan(Walk* walk, const unsigned char* seg, size_t len) {
    JpegLayout& l = walk->layout;
    ++l.scans;
    if (!l.framed || len < 1) return;
    const int n = seg[0];
    if (len < 4 + size_t{2} * n) return;
    const unsigned char* tail = seg + 1 + 2 * n;
    const int first = std::min<int>(tail[0], kCoefficients - 1);
    const int last = std::min<int>(tail[1], kCoefficients - 1);
    const int bit = tail[2] & 15;
    if (n < l.components) l.buffered = true;
    for (int s = 0; s < n; ++s) {
        for (int i = 0; i < l.components; ++i) {
            Component& c = walk->components[i];
            if (c.id != seg[1 + 2 * s]) continue;
            for (int k = first; k <= last; ++k) c.finestBit[k] = std::min(c.finestBit[k], bit);
        }
    }
}

// Where the entropy-coded data from at ends: the 0xFF of the marker after it, or size. Stuffed
// bytes and restart markers belong to the data.
size_t skipData(const unsigned char* data, size_t size, size_t at) {
    while (at < size) {
        const void* ff = std::memchr(data + at, 0xFF, size - at);
        if (!ff) return size;
        const size_t mark = static_cast<size_t>(static_cast<const unsigned char*>(ff) - data);
        size_t next = mark + 1;
        while (next < size && data[next] == 0xFF) ++next;
        if (next >= size) return size;
        if (data[next] != 0x00 && (data[next] < 0xD0 || data[next] > 0xD7)) return next - 1;
        at = next + 1;
    }
    return size;
}

bool allCoefficientsFinished(const Walk& walk) {
    const JpegLayout& l = walk.layout;
    // libjpeg's arithmetic decoder reads zeros past the end without a word, so a scan it cut
    // short could not be told; such a file needs its EOI.
    if (!l.framed || l.scans == 0 || walk.arithmetic) return false;
    for (int i = 0; i < l.components; ++i) {
        const Component& c = walk.components[i];
        if (std::any_of(std::begin(c.finestBit), std::end(c.finestBit),
                        [](int bit) { return bit != 0; }))
            return false;
    }
    return true;
}

}  // namespace

JpegLayout readJpegLayout(const unsigned char* data, size_t size) {
    Walk walk;
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return walk.layout;
    size_t at = 2;
    while (at < size) {
        // As libjpeg, bytes between segments are passed over up to the next 0xFF.
        const void* ff = std::memchr(data + at, 0xFF, size - at);
        if (!ff) break;
        size_t m = static_cast<size_t>(static_cast<const unsigned char*>(ff) - data) + 1;
        while (m < size && data[m] == 0xFF) ++m;
        if (m >= size) break;
        const unsigned char marker = data[m];
        at = m + 1;
        if (marker == 0xD9) break;
        if (marker == 0x00 || standsAlone(marker)) continue;
        if (at + 2 > size) break;
        const size_t len = be16(data + at);
        if (len < 2 || at + len > size) break;
        const unsigned char* seg = data + at + 2;
        if (isFrame(marker) && !readFrame(&walk, marker, seg, len - 2)) break;
        at += len;
        if (marker == 0xDA) {
            readScan(&walk, seg, len - 2);
            at = skipData(data, size, at);
        }
    }
    walk.layout.allScans = allCoefficientsFinished(walk);
    return walk.layout;
}

}  // namespace platform
