#include "platform/scene/ThreeSliceImage.h"

#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {

ThreeSliceImage::ThreeSliceImage(const ThreeSliceTextures& textures) : ResizableObject(0, 0) {
    setColor(_color);
    setTextures(textures);
}

void ThreeSliceImage::setTextures(const ThreeSliceTextures& textures) {
    _textures = textures;
    if (_textures.texture && boxWidth() == 0 && boxHeight() == 0)
        setBoxSize(_textures.texture->width(), _textures.texture->height());
    else
        updateGeometry();
}

void ThreeSliceImage::setColor(std::uint32_t rgb) {
    _color = rgb;
    for (SDL_Vertex& v : _vertices)
        v.color = {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

void ThreeSliceImage::setSlice(int slice, double from, double to, double uvFrom, double uvTo) {
    const bool horizontal = _textures.direction == ThreeSliceTextures::Direction::HORIZONTAL;
    const Rectangle& uv = _textures.texture->rootUv();
    SDL_Vertex* v = &_vertices[slice * 4];
    for (int corner = 0; corner < 4; ++corner) {
        const bool far = corner == 1 || corner == 3;   // the right corners
        const bool across = corner >= 2;               // the bottom corners
        const double along = far ? to : from;
        const double uvAlong = far ? uvTo : uvFrom;
        const double x = horizontal ? along : (corner % 2 ? boxWidth() : 0);
        const double y = horizontal ? (across ? boxHeight() : 0) : (across ? to : from);
        const double u = horizontal ? uvAlong : (corner % 2 ? 1 : 0);
        const double t = horizontal ? (across ? 1 : 0) : (across ? uvTo : uvFrom);
        v[corner].position = {static_cast<float>(x), static_cast<float>(y)};
        v[corner].tex_coord = {static_cast<float>(uv.x + u * uv.width), static_cast<float>(uv.y + t * uv.height)};
    }
}

void ThreeSliceImage::updateGeometry() {
    if (!_textures.texture) return;
    const bool horizontal = _textures.direction == ThreeSliceTextures::Direction::HORIZONTAL;
    const double textureLength = horizontal ? _textures.texture->regionWidth() : _textures.texture->regionHeight();
    const double textureThickness = horizontal ? _textures.texture->regionHeight() : _textures.texture->regionWidth();
    if (textureLength <= 0 || textureThickness <= 0) return;
    const double length = horizontal ? boxWidth() : boxHeight();
    const double thickness = horizontal ? boxHeight() : boxWidth();

    const double first = std::clamp(_textures.firstRegionSize, 0.0, textureLength);
    const double second = std::clamp(_textures.secondRegionSize, 0.0, textureLength - first);
    const double third = textureLength - first - second;
    // Caps scale with the thickness; when they would not fit, they shrink to share the length.
    double capScale = thickness / textureThickness;
    if ((first + third) * capScale > length && first + third > 0) capScale = length / (first + third);
    const double firstEnd = first * capScale;
    const double thirdStart = length - third * capScale;
    setSlice(0, 0, firstEnd, 0, first / textureLength);
    setSlice(1, firstEnd, thirdStart, first / textureLength, (first + second) / textureLength);
    setSlice(2, thirdStart, length, (first + second) / textureLength, 1);
}

void ThreeSliceImage::draw(Painter& painter, const RenderState& state) {
    if (!_textures.texture) return;
    painter.addQuads(state, _vertices.data(), static_cast<int>(_vertices.size()), _textures.texture->root(),
                     _smoothing);
}

} // namespace platform::scene
