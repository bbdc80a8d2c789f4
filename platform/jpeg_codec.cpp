#include "platform/jpeg_codec.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <exception>

#include "platform/decode_budget.h"
#include "platform/exif_orientation.h"
#include "platform/image_file.h"
#include "platform/jpeg_layout.h"

namespace platform {

namespace {

constexpr int kApp1 = JPEG_APP0 + 1;

// Real progressive files have about ten scans. Every scan walks the whole picture, even one of
// a few bytes: a thousand of them keep a decoder busy for ten seconds at 100 megapixels. They
// are counted from the markers before the first is decoded; the count as libjpeg reads them
// stays a second guard.
constexpr long kMaxScans = 100;
// Huffman tables fitted to the picture take a second pass over all its coefficients, held in
// memory meanwhile: six bytes a pixel at full colour, beside the surface's four. Larger
// pictures, such as an imported photo of 24 megapixels, take the standard tables instead, in
// about half the time and memory for a file some percent larger.
constexpr int64_t kMostOptimizedPixels = 8'000'000;

// libjpeg ends with exit() on an error unless told otherwise: here an error jumps back to
// the call, with the library's message kept, and a file ending early counts as an error unless
// all it lacks is its EOI.
struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool mayLackEnd = false;  // every scan's header is in the file
    bool endReached = false;  // the decoder ran out of bytes
};

// Ends the decode with a message of our own instead of libjpeg's.
[[noreturn]] void refuse(j_common_ptr cinfo, const char* format, long value) {
    auto* err = reinterpret_cast<ErrorJump*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, format, value);
    std::longjmp(err->jump, 1);
}

void onError(j_common_ptr cinfo) {
    if (cinfo->err->msg_code == JERR_NO_BACKING_STORE)
        refuse(cinfo, "progressives JPEG bräuchte mehr als %ld MiB",
               static_cast<long>(kDecodeBudgetBytes >> 20));
    auto* err = reinterpret_cast<ErrorJump*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// A truncated photograph would be shown with its lower part grey; better refused. libjpeg
// warns of the end of the bytes wherever it meets it, also where only EOI would follow; a
// scan whose data ends early it tells as a code hitting a marker, here the EOI it puts in
// place of the missing bytes.
void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    auto* err = reinterpret_cast<ErrorJump*>(cinfo->err);
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) {
        if (!err->mayLackEnd) onError(cinfo);
        err->endReached = true;
    } else if (cinfo->err->msg_code == JWRN_HIT_MARKER && err->endReached) {
        onError(cinfo);
    }
}

void silent(j_common_ptr) {}

ErrorJump* installErrors(ErrorJump* err) {
    jpeg_std_error(&err->mgr);
    err->mgr.error_exit = onError;
    err->mgr.emit_message = onMessage;
    err->mgr.output_message = silent;
    err->message[0] = '\0';
    return err;
}

// Called as the decoder reads its way through the scans.
void limitScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        refuse(cinfo, "mehr als %ld Scans", kMaxScans);
}

// What a decode leaves behind when it jumps out: everything it owns lives here, outside the
// function that calls setjmp.
struct Decode {
    jpeg_decompress_struct cinfo;
    ErrorJump err;
    jpeg_progress_mgr progress;
    cairo_surface_t* surface = nullptr;
    JpegPicture result;
};

void pickScale(jpeg_decompress_struct* cinfo, int minLongSide) {
    cinfo->scale_num = 1;
    cinfo->scale_denom = static_cast<unsigned>(jpegScaleFor(
        static_cast<int>(std::min<JDIMENSION>(cinfo->image_width, INT32_MAX)),
        static_cast<int>(std::min<JDIMENSION>(cinfo->image_height, INT32_MAX)), minLongSide));
    jpeg_calc_output_dimensions(cinfo);
}

int orientationOf(jpeg_decompress_struct* cinfo) {
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next) {
        if (m->marker != kApp1) continue;
        const int o = exifOrientation(m->data, m->data_length);
        if (o != 1) return o;
    }
    return 1;
}

// Adobe's CMYK JPEGs store the inks inverted, which the APP14 marker tells.
void cmykToRgb24(const JSAMPLE* in, uint32_t* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        uint32_t c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = (c * k / 255) << 16 | (m * k / 255) << 8 | (y * k / 255);
    }
}

bool readScanlines(Decode& d) {
    jpeg_decompress_struct* cinfo = &d.cinfo;
    unsigned char* data = cairo_image_surface_get_data(d.surface);
    const int stride = cairo_image_surface_get_stride(d.surface);
    const bool cmyk = cinfo->out_color_space == JCS_CMYK;
    JSAMPARRAY inks = cmyk ? (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                         JPOOL_IMAGE, cinfo->output_width * 4, 1)
                           : nullptr;
    while (cinfo->output_scanline < cinfo->output_height) {
        unsigned char* row = data + static_cast<size_t>(cinfo->output_scanline) * stride;
        if (cmyk) {
            if (jpeg_read_scanlines(cinfo, inks, 1) != 1) return false;
            cmykToRgb24(inks[0], reinterpret_cast<uint32_t*>(row), cinfo->output_width,
                        cinfo->saw_Adobe_marker);
        } else {
            // As many rows as the decoder has ready at once, straight into the surface.
            JSAMPROW rows[16];
            const JDIMENSION ready =
                std::min<JDIMENSION>(16, cinfo->output_height - cinfo->output_scanline);
            for (JDIMENSION i = 0; i < ready; ++i) rows[i] = row + static_cast<size_t>(i) * stride;
            if (jpeg_read_scanlines(cinfo, rows, ready) == 0) return false;
        }
    }
    return true;
}

// Fills d.result, or jumps back with libjpeg's message. Nothing here has a destructor.
bool decodeInto(Decode& d, const JpegLayout& layout, const unsigned char* data, size_t size,
                int minLongSide) {
    jpeg_decompress_struct* cinfo = &d.cinfo;
    cinfo->err = &installErrors(&d.err)->mgr;
    d.err.mayLackEnd = layout.allScans;
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kDecodeBudgetBytes;
    d.progress.progress_monitor = limitScans;
    cinfo->progress = &d.progress;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(cinfo, kApp1, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);
    if (!withinImageBounds(static_cast<int>(std::min<JDIMENSION>(cinfo->image_width, 1u << 30)),
                           static_cast<int>(std::min<JDIMENSION>(cinfo->image_height, 1u << 30)))) {
        d.result.status = ImageStatus::TooLarge;
        return false;
    }
    cinfo->out_color_space =
        cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK ? JCS_CMYK
                                                                                   : JCS_EXT_BGRX;
    pickScale(cinfo, minLongSide);
    d.result.scaleDenom = static_cast<int>(cinfo->scale_denom);
    // The coefficients and the output, from the headers alone, before any scan is read.
    const int64_t needed = jpegDecoderBytes(layout, d.result.scaleDenom);
    if (needed > kDecodeBudgetBytes) {
        d.result.status = ImageStatus::TooLarge;
        d.result.reason = overBudget(needed);
        return false;
    }
    d.result.orientation = orientationOf(cinfo);
    jpeg_start_decompress(cinfo);
    d.surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(cinfo->output_width),
                                   static_cast<int>(cinfo->output_height));
    if (cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(d.surface);
    if (!readScanlines(d)) return false;
    jpeg_finish_decompress(cinfo);
    cairo_surface_mark_dirty(d.surface);
    return true;
}

// The encoder writes into a chunk of our own, appended to a string whenever it fills: a failed
// encode leaves nothing allocated by libjpeg for us to free, and nothing half written in *out.
struct StringDest {
    jpeg_destination_mgr mgr;
    std::string bytes;
    JOCTET chunk[4096];
};

void rewind(StringDest* dest) {
    dest->mgr.next_output_byte = dest->chunk;
    dest->mgr.free_in_buffer = sizeof dest->chunk;
}

// Appends the chunk's first n bytes and starts it again.
void keep(j_compress_ptr cinfo, size_t n) {
    auto* dest = reinterpret_cast<StringDest*>(cinfo->dest);
    bool kept = true;
    try {
        dest->bytes.append(reinterpret_cast<const char*>(dest->chunk), n);
    } catch (const std::exception&) {
        kept = false;
    }
    // Out of the try block: the error jumps over libjpeg's frames, which no exception may cross.
    if (!kept) {
        cinfo->err->msg_code = JERR_OUT_OF_MEMORY;
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    }
    rewind(dest);
}

void startChunk(j_compress_ptr cinfo) {
    rewind(reinterpret_cast<StringDest*>(cinfo->dest));
}

boolean chunkFull(j_compress_ptr cinfo) {
    // libjpeg hands the whole chunk over, whatever free_in_buffer says.
    keep(cinfo, sizeof StringDest::chunk);
    return TRUE;
}

void lastChunk(j_compress_ptr cinfo) {
    const auto* dest = reinterpret_cast<StringDest*>(cinfo->dest);
    keep(cinfo, sizeof dest->chunk - dest->mgr.free_in_buffer);
}

// Owns what an encode allocates, outside the function that calls setjmp.
struct Encode {
    jpeg_compress_struct cinfo;
    ErrorJump err;
    StringDest dest;
};

bool encodeInto(Encode& e, cairo_surface_t* surface, int quality, ChromaSampling sampling) {
    jpeg_compress_struct* cinfo = &e.cinfo;
    cinfo->err = &installErrors(&e.err)->mgr;
    if (setjmp(e.err.jump)) return false;
    jpeg_create_compress(cinfo);
    e.dest.mgr.init_destination = startChunk;
    e.dest.mgr.empty_output_buffer = chunkFull;
    e.dest.mgr.term_destination = lastChunk;
    cinfo->dest = &e.dest.mgr;
    cinfo->image_width = static_cast<JDIMENSION>(cairo_image_surface_get_width(surface));
    cinfo->image_height = static_cast<JDIMENSION>(cairo_image_surface_get_height(surface));
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    const int luma = sampling == ChromaSampling::Full ? 1 : 2;
    cinfo->comp_info[0].h_samp_factor = luma;
    cinfo->comp_info[0].v_samp_factor = luma;
    cinfo->optimize_coding =
        int64_t{cinfo->image_width} * cinfo->image_height <= kMostOptimizedPixels ? TRUE : FALSE;
    jpeg_start_compress(cinfo, TRUE);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW rows[1] = {data + static_cast<size_t>(cinfo->next_scanline) * stride};
        jpeg_write_scanlines(cinfo, rows, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

}  // namespace

int jpegScaleFor(int w, int h, int minLongSide) {
    const int longSide = std::max(w, h);
    for (int denom : {8, 4, 2}) {
        if (minLongSide > 0 && (longSide + denom - 1) / denom >= minLongSide) return denom;
    }
    return 1;
}

JpegPicture decodeJpeg(const unsigned char* data, size_t size, int minLongSide) {
    const JpegLayout layout = readJpegLayout(data, size);
    if (layout.scans > kMaxScans) {
        JpegPicture refused;
        refused.reason = "mehr als " + std::to_string(kMaxScans) + " Scans";
        return refused;
    }
    Decode d{};
    const bool ok = decodeInto(d, layout, data, size, minLongSide);
    jpeg_destroy_decompress(&d.cinfo);
    JpegPicture result = std::move(d.result);
    if (ok) {
        result.surface = d.surface;
        result.status = ImageStatus::Ok;
        return result;
    }
    if (d.surface) cairo_surface_destroy(d.surface);
    if (!result.reason.empty()) return result;
    if (result.status == ImageStatus::TooLarge)
        result.reason = "Kopfzeile nennt mehr Pixel als erlaubt";
    else if (d.err.message[0])
        result.reason = d.err.message;
    else
        result.reason = "kein Speicher für das Bild";
    return result;
}

bool encodeJpeg(cairo_surface_t* surface, int quality, ChromaSampling sampling, std::string* out) {
    cairo_surface_flush(surface);
    Encode e{};
    const bool ok = encodeInto(e, surface, quality, sampling);
    jpeg_destroy_compress(&e.cinfo);
    if (ok) out->swap(e.dest.bytes);
    return ok;
}

}  // namespace platform
