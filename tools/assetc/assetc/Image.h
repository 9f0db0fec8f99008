#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace assetc {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A picture in memory: 8-bit RGBA with straight (not premultiplied) alpha, rows top to bottom. What the rasteriser
// and the glyph renderer produce and what the atlas packer copies into pages.
class Image {
public:
    Image() = default;
    Image(int width, int height);   // fully transparent

    int width() const { return _width; }
    int height() const { return _height; }
    std::uint8_t* pixel(int x, int y) { return &_pixels[offset(x, y)]; }
    const std::uint8_t* pixel(int x, int y) const { return &_pixels[offset(x, y)]; }
    std::span<const std::uint8_t> bytes() const { return _pixels; }

    Rect opaqueBounds() const;   // smallest rectangle holding every pixel with alpha; 1 x 1 when none
    Image crop(const Rect& area) const;
    void blit(const Image& source, int x, int y);   // copies source's pixels with their alpha, no blending

private:
    std::size_t offset(int x, int y) const { return (static_cast<std::size_t>(y) * _width + x) * 4; }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}   // namespace assetc
