/*
 * Decodes a non-interlaced 16-bit PNG without ever holding its full-size pixels. decodeDeepPng
 * walks the chunks and hands each IDAT to zlib, which inflates into a buffer of exactly one row.
 * Whenever that buffer is full, unfilter restores the row in place with the help of the row above,
 * Shrinker adds it to the sums of the current output row, and the two row buffers swap. Rows must
 * therefore arrive strictly in order, top to bottom. deepPngFactor and deepPngBytes work from the
 * size or header alone, so a caller can choose a factor and weigh its memory before decoding.
 */
#include "platform/deep_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace platform {

namespace {

uint32_t be32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Samples per pixel by PNG colour type. Palette pictures would also land in the default, but
// isDeepPng has ruled them out before a decode.
int channelsOf(const PngHeader& header) {
    switch (header.colourType) {
        case 0:
            return 1;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 3;
    }
}

// Takes left, above and upper left and returns the one closest to a + b - c. Ties go to a, then b;
// the encoder used the same order, so changing it would corrupt rows. For 10, 20, 12 the estimate
// is 18, the distances are 8, 2 and 6, and the result is 20.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the row's filter against the row above; false for a filter PNG does not have.
bool unfilter(unsigned char* row, const unsigned char* above, size_t n, size_t bpp) {
    // Byte 0 is the filter type and the samples fill 1 to n. Work runs upwards in place because
    // the left neighbour must already be restored; sums wrap modulo 256.
    switch (row[0]) {
        case 0:
            return true;
        case 1:
            // The first pixel has no left neighbour, which counts as 0, so its bytes already stand
            // as they should.
            for (size_t i = 1 + bpp; i <= n; ++i)
                row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 1; i <= n; ++i) row[i] = static_cast<unsigned char>(row[i] + above[i]);
            return true;
        case 3:
            for (size_t i = 1; i <= n; ++i) {
                // Without the test, i equal to bpp would take the filter byte at index 0 for a
                // sample.
                const int left = i > bpp ? row[i - bpp] : 0;
                // The sum is halved as an int, before any wrap: 200 and 101 give 150.
                row[i] = static_cast<unsigned char>(row[i] + (left + above[i]) / 2);
            }
            return true;
        case 4:
            for (size_t i = 1; i <= n; ++i) {
                const int left = i > bpp ? row[i - bpp] : 0;
                const int corner = i > bpp ? above[i - bpp] : 0;
                row[i] = static_cast<unsigned char>(row[i] + paeth(left, above[i], corner));
            }
            return true;
        default:
            return false;
    }
}

// Rows as they are inflated, summed into blocks of factor x factor output pixels.
struct Shrinker {
    int w = 0;
    int h = 0;
    int channels = 0;
    int factor = 1;
    int outW = 0;
    int rowsInBlock = 0;
    int outRow = 0;
    // Three running sums (R, G, B) for each pixel of the output row being built.
    std::vector<uint64_t> sums;
    std::vector<unsigned char>* out = nullptr;

    void add(const unsigned char* samples) {
        for (int x = 0; x < w; ++x) {
            // The high byte of each 16-bit sample, as stb_image narrows them.
            const unsigned char* p = samples + static_cast<size_t>(x) * channels * 2;
            uint64_t* s = &sums[static_cast<size_t>(x / factor) * 3];
            // With one or two channels the grey sample fills all three sums; in the two-channel
            // case p[2] would be alpha.
            const bool grey = channels < 3;
            s[0] += p[0];
            s[1] += grey ? p[0] : p[2];
            s[2] += grey ? p[0] : p[4];
        }
        // A block ends after factor rows or at the picture's last row. With h 10 and factor 4,
        // output row 2 is written after two rows, since 2 * 4 + 2 reaches 10.
        if (++rowsInBlock < factor && outRow * factor + rowsInBlock < h) return;
        unsigned char* dst = out->data() + static_cast<size_t>(outRow) * outW * 3;
        for (int ox = 0; ox < outW; ++ox) {
            // Counts the pixels really summed, so edge blocks are not darkened. With w 10 and
            // factor 4, column 2 covers 2 pixels, or 8 over four rows.
            const uint64_t count =
                static_cast<uint64_t>(std::min(factor, w - ox * factor)) * rowsInBlock;
            for (int c = 0; c < 3; ++c)
                dst[ox * 3 + c] = static_cast<unsigned char>(sums[ox * 3 + c] / count);
        }
        std::fill(sums.begin(), sums.end(), 0);
        rowsInBlock = 0;
        ++outRow;
    }
};

// Ends the zlib stream on every return path, but only once ready says that inflateInit succeeded.
struct Inflater {
    z_stream z{};
    bool ready = false;
    ~Inflater() {
        if (ready) inflateEnd(&z);
    }
};

}  // namespace

bool isDeepPng(const PngHeader& header) {
    return header.bitDepth == 16 && header.colourType != 3 && !header.interlaced;
}

int deepPngFactor(int w, int h, int minLongSide) {
    if (minLongSide < 1) return 1;
    // Division rounds down, so the result stays at or above the wanted side: 6000 for 1700 gives 3
    // and a long side of 2000.
    return std::max(1, std::max(w, h) / minLongSide);
}

int64_t deepPngBytes(const PngHeader& header, int factor) {
    const int64_t f = std::max(1, factor);
    const int64_t outW = (header.width + f - 1) / f;
    const int64_t outH = (header.height + f - 1) / f;
    const int64_t row = 1 + int64_t{header.width} * channelsOf(header) * 2;
    // In 64 bits, since f and the widened width carry the arithmetic. A 6000 x 4000 RGB picture at
    // factor 4 comes to 72002 for the rows, 36000 for the sums, 4500000 for the output and 65536
    // on top: 4673538 bytes.
    return 2 * row + outW * 3 * 8 + outW * outH * 3 + (1 << 16);
}

bool decodeDeepPng(const std::vector<unsigned char>& bytes, int factor,
                   std::vector<unsigned char>* rgb, int* w, int* h, std::string* reason) {
    PngHeader header;
    if (!readPngHeader(bytes, &header) || !isDeepPng(header)) {
        *reason = "kein 16-Bit-PNG ohne Zeilensprung";
        return false;
    }
    Shrinker shrink;
    shrink.w = header.width;
    shrink.h = header.height;
    shrink.channels = channelsOf(header);
    shrink.factor = std::max(1, factor);
    shrink.outW = (shrink.w + shrink.factor - 1) / shrink.factor;
    const int outH = (shrink.h + shrink.factor - 1) / shrink.factor;
    const size_t samples = static_cast<size_t>(shrink.w) * shrink.channels * 2;
    const size_t bpp = static_cast<size_t>(shrink.channels) * 2;
    std::vector<unsigned char> row;
    std::vector<unsigned char> above;
    try {
        row.resize(1 + samples);
        // Zeros stand in for the row above the first one, as the filters expect.
        above.assign(1 + samples, 0);
        shrink.sums.assign(static_cast<size_t>(shrink.outW) * 3, 0);
        rgb->assign(static_cast<size_t>(shrink.outW) * outH * 3, 0);
    } catch (const std::bad_alloc&) {
        *reason = "kein Speicher für das Bild";
        return false;
    }
    shrink.out = rgb;

    Inflater inflater;
    if (inflateInit(&inflater.z) != Z_OK) {
        *reason = "zlib nicht bereit";
        return false;
    }
    inflater.ready = true;
    z_stream& z = inflater.z;
    int y = 0;
    // Kept outside pump because a row may begin in one IDAT chunk and end in a later one.
    size_t filled = 0;
    bool ended = false;
    // Inflates what input there is into rows; false on damaged data.
    const auto pump = [&]() {
        for (;;) {
            z.next_out = row.data() + filled;
            // Offering just the rest of this row makes inflate stop at the row's end, before the
            // next row's bytes.
            z.avail_out = static_cast<uInt>(row.size() - filled);
            const int ret = inflate(&z, Z_NO_FLUSH);
            const size_t got = row.size() - filled - z.avail_out;
            filled += got;
            if (filled == row.size()) {
                if (!unfilter(row.data(), above.data(), samples, bpp)) return false;
                shrink.add(row.data() + 1);
                // The restored row becomes the one above; the old bytes now in row are all
                // overwritten before it is used again.
                row.swap(above);
                filled = 0;
                // Stopping at the last row keeps surplus data from being added past the end of the
                // output.
                if (++y == shrink.h) ended = true;
            }
            if (ended || ret == Z_STREAM_END) {
                ended = true;
                return true;
            }
            // Input used up is no error: the next IDAT chunk continues the stream.
            if (ret == Z_BUF_ERROR || (ret == Z_OK && got == 0 && z.avail_in == 0)) return true;
            if (ret != Z_OK) return false;
        }
    };
    size_t at = 8;
    while (!ended && at + 12 <= bytes.size()) {
        const uint32_t length = be32(&bytes[at]);
        // The loop condition keeps this subtraction from wrapping. A chunk that claims more than
        // is left ends the walk, and the row count below then decides.
        if (length > bytes.size() - at - 12) break;
        const unsigned char* type = &bytes[at + 4];
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            z.next_in = const_cast<unsigned char*>(&bytes[at + 8]);
            z.avail_in = length;
            if (!pump()) {
                *reason = "PNG-Daten beschädigt";
                return false;
            }
        }
        // Twelve bytes surround the data: length, type and checksum at four each.
        at += 12 + size_t{length};
    }
    if (y < shrink.h) {
        *reason = "PNG-Daten enden vor der letzten Zeile";
        return false;
    }
    *w = shrink.outW;
    *h = outH;
    return true;
}

}  // namespace platform
