// A cairo image surface with a hand-filled context, for driving widgets and screens with
// synthetic input one frame at a time.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <limits>

#include "platform/record.h"
#include "ui/claim_state.h"
#include "ui/focus.h"
#include "ui/types.h"

class Frame {
  public:
    Frame(int w, int h) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        ctx.cr = cairo_create(surface);
        ctx.width = w;
        ctx.height = h;
        ctx.dt = 1.0 / 60;
    }
    ~Frame() {
        cairo_destroy(ctx.cr);
        cairo_surface_destroy(surface);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Starts the next frame, dt later: fresh input, this frame's press free for the taking;
    // widget state and the control holding the pointer stay, and controls keep their ids.
    ui::Input& next() {
        ui::endPointerFrame(ctx.input);
        ctx.input = ui::Input{};
        if (startsFocusFrames) ui::beginFocusFrame(ctx, false);
        ctx.nextChange = std::numeric_limits<double>::infinity();
        ctx.time += ctx.dt;
        // The window is in play throughout.
        ctx.activeTime += ctx.dt;
        return ctx.input;
    }
    // A release alone: a click only for the control that took its press in a frame before.
    ui::Input& release(double x, double y) {
        ui::Input& in = next();
        in.mouseX = x;
        in.mouseY = y;
        in.mouseReleased = true;
        return in;
    }
    // A press and its release within one frame; the second of two in a row is a double click.
    ui::Input& click(double x, double y, bool doubleClick = false) {
        ui::Input& in = release(x, y);
        in.mousePressed = true;
        in.doubleClick = doubleClick;
        return in;
    }
    ui::Input& key(int keycode) {
        ui::Input& in = next();
        in.keys.push_back(keycode);
        return in;
    }
    // Makes the whole surface transparent again.
    void clear() {
        cairo_save(ctx.cr);
        cairo_set_operator(ctx.cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(ctx.cr);
        cairo_restore(ctx.cr);
    }

    // Alpha of the drawing at a point.
    unsigned cairoAlpha(int x, int y) { return pixel(x, y) >> 24; }
    bool inked(int x, int y) { return cairoAlpha(x, y) != 0; }
    // 0xRRGGBB of an opaque pixel, or -1 when the pixel is not fully covered.
    long rgb(int x, int y) {
        const uint32_t p = pixel(x, y);
        return (p >> 24) == 0xFF ? static_cast<long>(p & 0xFFFFFF) : -1;
    }
    // Leftmost and rightmost columns with any ink in rows top to bottom (exclusive, -1: the
    // last row); right < left when there is none.
    void inkColumns(int* left, int* right, int top = 0, int bottom = -1) {
        const int w = cairo_image_surface_get_width(surface);
        const int h = bottom < 0 ? cairo_image_surface_get_height(surface) : bottom;
        *left = w;
        *right = -1;
        for (int y = top; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (inked(x, y)) {
                    *left = x < *left ? x : *left;
                    *right = x > *right ? x : *right;
                }
            }
        }
    }

    // Who holds the pointer starts afresh with each Frame.
    platform::Installed<ui::ClaimState> claims;
    // Off where the screen stack starts them itself.
    bool startsFocusFrames = true;
    cairo_surface_t* surface = nullptr;
    ui::Ctx ctx;

  private:
    uint32_t pixel(int x, int y) {
        cairo_surface_flush(surface);
        const auto* row = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
        return row[x];
    }
};
