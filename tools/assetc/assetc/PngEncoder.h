#pragma once
#include "assetc/Image.h"

#include <cstdint>
#include <vector>

namespace assetc {

// Turns an image into PNG file bytes (stb_image_write), for atlas pages and the splash bitmaps.
class PngEncoder {
public:
    static std::vector<std::uint8_t> encode(const Image& image);
};

}   // namespace assetc
