/*
 * Keeps a picture as one flat RGBA byte vector and copies rectangles between pictures a row at a
 * time. Neither crop nor blit clips, so the caller must keep the area inside both images.
 */
#include "assetc/Image.h"

#include <algorithm>
#include <cstring>

namespace assetc {

Image::Image(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 4, 0) {}

Rect Image::opaqueBounds() const {
    // The bounds start inverted, so the first pixel with alpha sets all four, and right stays -1
    // when there is none.
    int left = _width, top = _height, right = -1, bottom = -1;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (pixel(x, y)[3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {0, 0, 1, 1};
    // Both edges are inclusive: columns 3 to 5 make a width of 3.
    return {left, top, right - left + 1, bottom - top + 1};
}

Image Image::crop(const Rect& area) const {
    Image result(area.width, area.height);
    for (int y = 0; y < area.height; ++y)
        std::memcpy(result.pixel(0, y), pixel(area.x, area.y + y), static_cast<std::size_t>(area.width) * 4);
    return result;
}

void Image::blit(const Image& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row)
        std::memcpy(pixel(x, y + row), source.pixel(0, row), static_cast<std::size_t>(source.width()) * 4);
}

}   // namespace assetc
