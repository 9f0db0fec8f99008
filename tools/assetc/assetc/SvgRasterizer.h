#pragma once
#include "assetc/Image.h"

#include <filesystem>

namespace assetc {

// Draws an SVG file into an image with librsvg. The document's own width and height (in px) are its size at scale 1;
// at another scale the canvas is that size times the scale, rounded up, and the drawing is scaled to fill it.
class SvgRasterizer {
public:
    static Image rasterize(const std::filesystem::path& svg, double scale);
};

}   // namespace assetc
