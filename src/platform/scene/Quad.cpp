/*
 * Holds four coloured vertices and, apart from them, a local size. Drawing uses the vertices, with
 * texture and smoothing supplied by virtual methods, while bounds and hit tests use only the size.
 * A subclass can therefore draw a smaller area than the object claims, but must keep the two in
 * step itself.
 */
#include "platform/scene/Quad.h"

#include "platform/scene/Painter.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {

namespace {

bool validVertex(int vertex) {
    return vertex >= 0 && vertex < 4;
}

}   // namespace

Quad::Quad(double width, double height, std::uint32_t color) : _localWidth(width), _localHeight(height) {
    // Setting a colour leaves alpha alone, and the vertices start zeroed, so without this the quad
    // would be invisible.
    for (SDL_Vertex& v : _vertices) v.color.a = 255;
    setColor(color);
    setCornerPositions(0, 0, width, height);
}

void Quad::setColor(std::uint32_t rgb) {
    for (int i = 0; i < 4; ++i) setVertexColor(i, rgb);
}

std::uint32_t Quad::getVertexColor(int vertex) const {
    // A bad index reads as 0, the same value as black.
    if (!validVertex(vertex)) return 0;
    const SDL_Color& c = _vertices[vertex].color;
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

void Quad::setVertexColor(int vertex, std::uint32_t rgb) {
    if (!validVertex(vertex)) return;
    SDL_Color& c = _vertices[vertex].color;
    // The casts keep the low eight bits: 0xFF8000 gives 255, 128 and 0, and anything above the red
    // byte is dropped.
    c.r = static_cast<Uint8>(rgb >> 16);
    c.g = static_cast<Uint8>(rgb >> 8);
    c.b = static_cast<Uint8>(rgb);
}

double Quad::getVertexAlpha(int vertex) const {
    return validVertex(vertex) ? _vertices[vertex].color.a / 255.0 : 0;
}

void Quad::setVertexAlpha(int vertex, double alpha) {
    if (!validVertex(vertex)) return;
    // Clamping first keeps the result within a byte. Alpha is stored in 255 steps, so 0.5 becomes
    // 128 and reads back as about 0.502.
    _vertices[vertex].color.a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// Does not move the drawn corners; setCornerPositions does that.
void Quad::setLocalSize(double width, double height) {
    _localWidth = width;
    _localHeight = height;
}

void Quad::setCornerPositions(double left, double top, double right, double bottom) {
    const float l = static_cast<float>(left), t = static_cast<float>(top);
    const float r = static_cast<float>(right), b = static_cast<float>(bottom);
    // Row by row, not around the outline: the order that the corner indices of the colour and
    // alpha setters rely on.
    _vertices[0].position = {l, t};
    _vertices[1].position = {r, t};
    _vertices[2].position = {l, b};
    _vertices[3].position = {r, b};
}

void Quad::setCornerTexCoords(int vertex, float u, float v) {
    if (validVertex(vertex)) _vertices[vertex].tex_coord = {u, v};
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    const Rectangle local{0, 0, _localWidth, _localHeight};
    if (targetSpace == this) return local;
    return getTransformationMatrix(targetSpace).transformBounds(local);
}

void Quad::draw(Painter& painter, const RenderState& state) {
    painter.addQuads(state, _vertices.data(), 4, drawTexture(), drawSmoothing());
}

DisplayObject* Quad::hitTestContent(Point local) {
    // The right and bottom edges count as inside.
    return Rectangle{0, 0, _localWidth, _localHeight}.contains(local) ? this : nullptr;
}

}   // namespace platform::scene
