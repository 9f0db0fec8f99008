/*
 * Loads an SVG with librsvg, draws it onto a Cairo image surface and converts the pixels to
 * straight RGBA. Library objects sit in unique_ptrs with their own deleters, so they are released
 * on every way out, including the throws. Each failure the library reports while loading or
 * drawing becomes an AssetError with the file's path.
 */
#include "assetc/SvgRasterizer.h"

#include "assetc/AssetError.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace assetc {

namespace {

struct GObjectRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Copies the text before freeing the error, so the pointer must not be used afterwards. Null is
// accepted.
std::string takeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

// Cairo keeps premultiplied native-endian ARGB; the atlas wants straight RGBA bytes.
Image toStraightRgba(cairo_surface_t* surface, int width, int height) {
    // Cairo requires a flush before the surface's memory is read directly, or pending drawing
    // could be missed.
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so each one is found by the stride in bytes rather than by width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned alpha = argb >> 24;
            auto* out = image.pixel(x, y);
            out[3] = static_cast<std::uint8_t>(alpha);
            // A fully transparent pixel has no colour to recover, and the division below would be
            // by zero.
            if (alpha == 0) continue;
            for (int channel = 0; channel < 3; ++channel) {
                const unsigned premultiplied = (argb >> (16 - 8 * channel)) & 0xFF;
                // Undoes the premultiplication, rounding to nearest: 64 at alpha 128 gives (64 *
                // 255 + 64) / 128 = 128.
                out[channel] = static_cast<std::uint8_t>(std::min(255u, (premultiplied * 255 + alpha / 2) / alpha));
            }
        }
    }
    return image;
}

}   // namespace

Image SvgRasterizer::rasterize(const std::filesystem::path& svg, double scale) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectRelease> handle(rsvg_handle_new_from_file(svg.c_str(), &error));
    if (!handle) throw AssetError(svg.string(), "", "is not a readable SVG: " + takeMessage(error));
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || width <= 0 || height <= 0)
        throw AssetError(svg.string(), "svg", "needs a width and a height in px");

    // Rounds up so that a partly covered last pixel is kept: 25 px at scale 1.5 needs 38. The
    // small subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110 and would
    // otherwise become 111.
    const int pixelsWide = static_cast<int>(std::ceil(width * scale - 1e-9));
    const int pixelsHigh = static_cast<int>(std::ceil(height * scale - 1e-9));
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh));
    std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
    // The viewport keeps the unrounded size, 37.5 in that example, so rounding the canvas does not
    // stretch the drawing.
    const RsvgRectangle viewport{0, 0, width * scale, height * scale};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error))
        throw AssetError(svg.string(), "", "cannot be drawn: " + takeMessage(error));
    return toStraightRgba(surface.get(), pixelsWide, pixelsHigh);
}

}   // namespace assetc
