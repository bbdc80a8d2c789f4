/*
 * Resizes a picture by first turning each axis into a table of weights and then applying both
 * tables to the pixels. resampled() makes the target and calls axisWeights once per axis;
 * resampleRows blends source rows into one float row and resamples that row across. Values stay
 * floating point between the two steps, so they are rounded to bytes once, in channel(). fitInto
 * is separate arithmetic for choosing a target size.
 */
#include "platform/resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace platform {

namespace {

// For every output index, the run of source indices it takes and their weights, which add
// up to one.
struct AxisWeights {
    std::vector<int> first;
    std::vector<int> count;
    // Where each run starts in weight, which holds the runs of all output indices one after
    // another.
    std::vector<size_t> offset;
    std::vector<float> weight;
};

// Adds source index j (clamped to the picture, so the edge repeats) to the run being built.
void addTap(std::vector<float>* run, int* runFirst, int j, int in, float w) {
    // Calls for one run must come with rising j, so that j - *runFirst is never negative. Indices
    // clamped to the same edge pixel add up in one weight.
    j = std::clamp(j, 0, in - 1);
    if (run->empty()) *runFirst = j;
    const int at = j - *runFirst;
    if (at >= static_cast<int>(run->size())) run->resize(static_cast<size_t>(at) + 1, 0.0f);
    (*run)[static_cast<size_t>(at)] += w;
}

AxisWeights axisWeights(int in, int out, const ResampleFilter& filter) {
    AxisWeights a;
    const double scale = static_cast<double>(in) / out;
    std::vector<float> run;
    for (int i = 0; i < out; ++i) {
        run.clear();
        int runFirst = 0;
        double total = 0;
        const double center = (i + 0.5) * scale;
        if (filter.kind == ResampleFilter::Area && scale > 1.0) {
            // The overlap of each source pixel [j, j + 1) with the output pixel's span.
            const double lo = i * scale;
            const double hi = lo + scale;
            for (int j = static_cast<int>(lo); j < in && j < hi; ++j) {
                // For 5 pixels into 2 the scale is 2.5: output 0 spans 0 to 2.5 and takes pixels
                // 0, 1, 2 with 1, 1, 0.5; output 1 spans 2.5 to 5 and takes 2, 3, 4 with 0.5, 1,
                // 1.
                const double w = std::min<double>(hi, j + 1) - std::max<double>(lo, j);
                if (w <= 0) continue;
                addTap(&run, &runFirst, j, in, static_cast<float>(w));
                total += w;
            }
        } else if (filter.kind == ResampleFilter::Area) {
            // Kept or enlarged, each output pixel lies within one source pixel.
            addTap(&run, &runFirst, static_cast<int>(center), in, 1.0f);
            total = 1;
        } else {
            // Halving with a sigma of 0.5 gives sigma 1 and a reach of 4, so nine source pixels;
            // beyond three sigma the bell is close to zero.
            const double sigma = filter.sigma * std::max(scale, 1.0);
            const int reach = static_cast<int>(std::ceil(3 * sigma)) + 1;
            const int mid = static_cast<int>(std::floor(center));
            for (int j = mid - reach; j <= mid + reach; ++j) {
                const double d = (j + 0.5 - center) / sigma;
                const double w = std::exp(-0.5 * d * d);
                addTap(&run, &runFirst, j, in, static_cast<float>(w));
                total += w;
            }
        }
        a.first.push_back(runFirst);
        a.count.push_back(static_cast<int>(run.size()));
        a.offset.push_back(a.weight.size());
        // Dividing by the sum keeps the brightness: a flat colour stays as it was although the
        // bell is cut off at its reach.
        for (float w : run) a.weight.push_back(static_cast<float>(w / total));
    }
    return a;
}

unsigned char channel(float v) {
    // Adding 0.5 makes the truncating cast round to nearest: 99.6 becomes 100.1, then 100.
    return static_cast<unsigned char>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

// One output row: the source rows it takes blended into a full-width row, then that row
// resampled across.
void resampleRows(const unsigned char* in, int inStride, int inW, const AxisWeights& wx,
                  const AxisWeights& wy, unsigned char* out, int outStride, int outW, int outH) {
    std::vector<float> row(static_cast<size_t>(inW) * 3);
    for (int y = 0; y < outH; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int k = 0; k < wy.count[y]; ++k) {
            const float w = wy.weight[wy.offset[y] + k];
            // Strides count bytes, so the row is found on the char pointer before the cast to
            // 32-bit pixels.
            const auto* src = reinterpret_cast<const uint32_t*>(
                in + static_cast<size_t>(wy.first[y] + k) * inStride);
            for (int x = 0; x < inW; ++x) {
                const uint32_t p = src[x];
                row[3 * x] += w * static_cast<float>((p >> 16) & 0xFF);
                row[3 * x + 1] += w * static_cast<float>((p >> 8) & 0xFF);
                row[3 * x + 2] += w * static_cast<float>(p & 0xFF);
            }
        }
        auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
        for (int x = 0; x < outW; ++x) {
            float r = 0, g = 0, b = 0;
            const float* from = row.data() + 3 * static_cast<size_t>(wx.first[x]);
            const float* w = wx.weight.data() + wx.offset[x];
            for (int k = 0; k < wx.count[x]; ++k, from += 3) {
                r += w[k] * from[0];
                g += w[k] * from[1];
                b += w[k] * from[2];
            }
            dst[x] = uint32_t{channel(r)} << 16 | uint32_t{channel(g)} << 8 | channel(b);
        }
    }
}

}  // namespace

cairo_surface_t* resampled(cairo_surface_t* src, int w, int h, ResampleFilter filter) {
    if (w < 1 || h < 1) return nullptr;
    // Cairo must finish pending drawing before the pixels are read directly. src has to be an
    // image surface with 32-bit pixels.
    cairo_surface_flush(src);
    const int inW = cairo_image_surface_get_width(src);
    const int inH = cairo_image_surface_get_height(src);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    try {
        resampleRows(cairo_image_surface_get_data(src), cairo_image_surface_get_stride(src), inW,
                     axisWeights(inW, w, filter), axisWeights(inH, h, filter),
                     cairo_image_surface_get_data(out), cairo_image_surface_get_stride(out), w, h);
    } catch (const std::bad_alloc&) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_surface_mark_dirty(out);
    return out;
}

void fitInto(int side, int* w, int* h) {
    const int longSide = std::max(*w, *h);
    if (side < 1 || longSide <= side) return;
    // 6000 x 4000 into 1500 gives t = 0.25 and 1500 x 1000. 5000 x 3 into 100 would round the
    // height to 0, so it is raised to 1.
    const double t = static_cast<double>(side) / longSide;
    *w = std::max(1, static_cast<int>(std::lround(*w * t)));
    *h = std::max(1, static_cast<int>(std::lround(*h * t)));
}

}  // namespace platform
