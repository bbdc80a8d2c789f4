/*
 * Sets SDL's video choice through a hint and the environment, and turns a PNG held in memory into
 * the window's icon. Cairo pulls the PNG bytes through a callback and decodes them, then each
 * pixel is converted into an SDL surface. If decoding or creating that surface fails, the window's
 * icon is left as it was.
 */
#include "app/desktop_session.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/window_icon.h"

namespace app {
namespace {

struct IconReader {
    const unsigned char* data;
    size_t left;
};

// Cairo wants exactly length bytes, so running short is an error, not a partial read.
cairo_status_t readIcon(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<IconReader*>(closure);
    if (length > reader->left) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data, length);
    reader->data += length;
    reader->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

// cairo keeps colours multiplied by alpha; an icon wants them straight.
uint32_t straightAlpha(uint32_t p) {
    const uint32_t a = p >> 24;
    // Alpha 0 would divide by zero below; at 255 both forms are equal.
    if (a == 0 || a == 255) return p;
    // Divides by alpha, rounded to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    const auto channel = [&](int shift) {
        return ((((p >> shift) & 0xff) * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

void preferWayland() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
    // SDL 2 takes the Wayland app id from the environment only.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", VOSTREL_APP_ID, 0);
}

void setWindowIcon(SDL_Window* window) {
    IconReader reader{kWindowIconPng, kWindowIconPngSize};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readIcon, &reader);
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(png);
        const int h = cairo_image_surface_get_height(png);
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (icon) {
            const unsigned char* src = cairo_image_surface_get_data(png);
            const int stride = cairo_image_surface_get_stride(png);
            // Rows advance by each surface's own stride, which may exceed w * 4 bytes.
            for (int y = 0; y < h; ++y) {
                const auto* in = reinterpret_cast<const uint32_t*>(src + y * stride);
                auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(icon->pixels) +
                                                        y * icon->pitch);
                for (int x = 0; x < w; ++x) out[x] = straightAlpha(in[x]);
            }
            SDL_SetWindowIcon(window, icon);
            // SDL keeps its own copy of the icon, so the surface can go.
            SDL_FreeSurface(icon);
        }
    }
    cairo_surface_destroy(png);
}

}  // namespace app
