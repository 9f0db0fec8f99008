/*
 * Draws a texture as three quads along one direction, with end caps that keep their proportions
 * while the middle fills the remaining length. Changes to textures or box size run updateGeometry,
 * which works out the cuts in the texture's frame and their places in the box, then has setSlice
 * write four vertices per slice. Colour is written separately into the same vertex array, so
 * geometry and colour can change independently. Drawing just submits the finished vertices.
 */
#include "platform/scene/ThreeSliceImage.h"

#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {

ThreeSliceImage::ThreeSliceImage(const ThreeSliceTextures& textures) : ResizableObject(0, 0) {
    // The vertices start zeroed, which means fully transparent, and the geometry code never writes
    // colours, so the colour has to be applied once here.
    setColor(_color);
    setTextures(textures);
}

void ThreeSliceImage::setTextures(const ThreeSliceTextures& textures) {
    _textures = textures;
    // Only a box with both sides at 0 adopts the texture's size; a box that already has a size
    // keeps it when textures are swapped.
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

void ThreeSliceImage::setSlice(int slice, Span cut, Span place, Span stored, Span across) {
    // Clamping to the stored pixels leaves trimmed margins undrawn. A cut of 0 to 10 with pixels
    // stored from 4 to 90 draws 4 to 10; a cut wholly inside a margin shrinks to a quad without
    // area.
    const double from = std::clamp(cut.from, stored.from, stored.to);
    const double to = std::clamp(cut.to, stored.from, stored.to);
    const auto placed = [&](double along) {
        // Positions are interpolated over the unclamped cut, so the margin keeps its room: placing
        // the cut 0 to 10 at 0 to 20 puts pixel position 4 at 8. An empty cut has no length to
        // divide by and collapses to the start of its place.
        return cut.to > cut.from ? place.from + (along - cut.from) / (cut.to - cut.from) * (place.to - place.from)
                                 : place.from;
    };
    const bool horizontal = _textures.direction == ThreeSliceTextures::Direction::HORIZONTAL;
    const Rectangle& uv = _textures.texture->rootUv();
    SDL_Vertex* v = &_vertices[static_cast<std::size_t>(slice) * 4];
    for (int corner = 0; corner < 4; ++corner) {   // top left, top right, bottom left, bottom right
        // For a horizontal image the far end along the direction is the right pair of corners, 1
        // and 3; for a vertical one it is the bottom pair, 2 and 3.
        const bool alongEnd = horizontal ? corner % 2 == 1 : corner >= 2;
        const bool acrossEnd = horizontal ? corner >= 2 : corner % 2 == 1;
        const double along = alongEnd ? to : from;
        const double position = placed(along);
        // The root coordinates cover only the stored pixels, so the fraction is measured from
        // their start and not from the frame's. The caller ensures that their length is above 0.
        const double uvAlong = (along - stored.from) / (stored.to - stored.from);
        const double side = acrossEnd ? across.to : across.from;
        const double uvAcross = acrossEnd ? 1 : 0;
        const double x = horizontal ? position : side;
        const double y = horizontal ? side : position;
        const double u = horizontal ? uvAlong : uvAcross;
        const double t = horizontal ? uvAcross : uvAlong;
        v[corner].position = {static_cast<float>(x), static_cast<float>(y)};
        v[corner].tex_coord = {static_cast<float>(uv.x + u * uv.width), static_cast<float>(uv.y + t * uv.height)};
    }
}

// Along the direction the frame is cut at the two region sizes; the stored pixels of a trimmed texture start at
// the trim offset inside the frame, and across the image they span their share of the frame's thickness.
void ThreeSliceImage::updateGeometry() {
    if (!_textures.texture) return;
    const Texture& texture = *_textures.texture;
    const bool horizontal = _textures.direction == ThreeSliceTextures::Direction::HORIZONTAL;
    const double frameLength = horizontal ? texture.width() : texture.height();
    const double frameThickness = horizontal ? texture.height() : texture.width();
    const double storedLength = horizontal ? texture.regionWidth() : texture.regionHeight();
    const double storedThickness = horizontal ? texture.regionHeight() : texture.regionWidth();
    // These sizes serve as divisors here and in setSlice, so without a positive value for each the
    // vertices stay unchanged.
    if (frameLength <= 0 || frameThickness <= 0 || storedLength <= 0 || storedThickness <= 0) return;
    const std::optional<Rectangle>& frame = texture.frame();
    // The frame's x and y are negative trim offsets, so a frame x of -4 means the stored pixels
    // begin 4 points into the frame.
    const double storedStart = frame ? -(horizontal ? frame->x : frame->y) : 0;
    const double storedSide = frame ? -(horizontal ? frame->y : frame->x) : 0;
    const double length = horizontal ? boxWidth() : boxHeight();
    const double thickness = horizontal ? boxHeight() : boxWidth();

    const double first = std::clamp(_textures.firstRegionSize, 0.0, frameLength);
    // The second region gets at most what the first leaves, so the third is never negative:
    // regions of 10 and 50 in a frame of 30 become 10, 20 and 0.
    const double second = std::clamp(_textures.secondRegionSize, 0.0, frameLength - first);
    const double third = frameLength - first - second;
    // Caps scale with the thickness; when they would not fit, they shrink to share the length.
    double capScale = thickness / frameThickness;
    // A 100 by 20 frame with caps of 30 in a box 40 thick scales its caps by 2. At length 300 the
    // places are 0, 60, 240 and 300; at length 100 the caps would need 120, so the scale drops to
    // 100 / 60 and they meet at 50, leaving the middle no room.
    if ((first + third) * capScale > length && first + third > 0) capScale = length / (first + third);
    const double cuts[] = {0, first, first + second, frameLength};
    const double places[] = {0, first * capScale, length - third * capScale, length};
    // Kept apart from the cap scale, so that shrunken caps still fill the whole thickness.
    const double across = thickness / frameThickness;
    const Span stored{storedStart, storedStart + storedLength};
    const Span side{storedSide * across, (storedSide + storedThickness) * across};
    for (int slice = 0; slice < 3; ++slice)
        setSlice(slice, {cuts[slice], cuts[slice + 1]}, {places[slice], places[slice + 1]}, stored, side);
}

void ThreeSliceImage::draw(Painter& painter, const RenderState& state) {
    if (!_textures.texture) return;
    painter.addQuads(state, _vertices.data(), static_cast<int>(_vertices.size()), _textures.texture->root(),
                     _smoothing);
}

}   // namespace platform::scene
