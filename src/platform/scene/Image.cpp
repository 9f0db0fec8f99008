/*
 * Fits a texture onto the four corners of a quad. Changes of texture, size or crop made here end
 * in updateGeometry, which derives corner positions and texture coordinates afresh from the stored
 * state.
 */
#include "platform/scene/Image.h"

#include "platform/scene/ConcreteTexture.h"

namespace platform::scene {

Image::Image(Texture* texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), _texture(texture) {
    updateGeometry();
}

void Image::setTexture(Texture* texture) {
    if (texture == _texture) return;
    _texture = texture;
    updateGeometry();
}

void Image::readjustSize() {
    if (!_texture) return;
    setLocalSize(_texture->width(), _texture->height());
    updateGeometry();
}

Point Image::getTexCoords(int vertex) const {
    return vertex >= 0 && vertex < 4 ? _texCoords[vertex] : Point{};
}

void Image::setTexCoords(int vertex, double u, double v) {
    if (vertex < 0 || vertex >= 4) return;
    _texCoords[vertex] = {u, v};
    updateGeometry();
}

const ConcreteTexture* Image::drawTexture() const {
    return _texture ? _texture->root() : nullptr;
}

void Image::updateGeometry() {
    if (!_texture) return;
    // A trimmed texture draws its stored pixels inside the untrimmed size, offset by its frame.
    const double w = localWidth();
    const double h = localHeight();
    double left = 0, top = 0, right = w, bottom = h;
    if (const auto& frame = _texture->frame(); frame && frame->width > 0 && frame->height > 0) {
        // The factors stretch the untrimmed frame to the quad's present size. With a local width
        // of 200, a frame width of 100, a frame x of -5 and a region width of 80, sx is 2, left is
        // 10 and right is 170.
        const double sx = w / frame->width;
        const double sy = h / frame->height;
        left = -frame->x * sx;
        top = -frame->y * sy;
        right = left + _texture->regionWidth() * sx;
        bottom = top + _texture->regionHeight() * sy;
    }
    setCornerPositions(left, top, right, bottom);
    const Rectangle& uv = _texture->rootUv();
    // Maps the image's own 0..1 coordinates into its region of the root texture: with uv.x 0.5 and
    // uv.width 0.25, a u of 1 becomes 0.75.
    for (int i = 0; i < 4; ++i)
        setCornerTexCoords(i, static_cast<float>(uv.x + _texCoords[i].x * uv.width),
                           static_cast<float>(uv.y + _texCoords[i].y * uv.height));
}

}   // namespace platform::scene
