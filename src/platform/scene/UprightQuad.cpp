/*
 * Recognises four-cornered quads that can be drawn as plain rectangles and turns them into
 * whole-pixel rectangles. The corners are first sorted by their place on screen, so the target
 * rectangle never has a negative size and any mirroring survives only in the texture coordinates.
 */
#include "platform/scene/UprightQuad.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {
namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}   // namespace

std::optional<UprightQuad> UprightQuad::of(const SDL_Vertex* corners) {
    const SDL_Vertex& tl = corners[0];
    const SDL_Vertex& tr = corners[1];
    const SDL_Vertex& bl = corners[2];
    const SDL_Vertex& br = corners[3];
    // Rows stay rows and columns stay columns, on screen and in the texture alike.
    const bool axes = tl.position.y == tr.position.y && bl.position.y == br.position.y &&
                      tl.position.x == bl.position.x && tr.position.x == br.position.x &&
                      tl.tex_coord.y == tr.tex_coord.y && bl.tex_coord.y == br.tex_coord.y &&
                      tl.tex_coord.x == bl.tex_coord.x && tr.tex_coord.x == br.tex_coord.x;
    // The comparisons are exact: the slightest tilt or colour difference gives nothing.
    if (!axes || !sameColor(tl.color, tr.color) || !sameColor(tl.color, bl.color) || !sameColor(tl.color, br.color))
        return std::nullopt;
    // The corner at the smallest x and y on screen, and the one across from it.
    const bool mirroredX = tr.position.x < tl.position.x;
    const bool mirroredY = bl.position.y < tl.position.y;
    // With tl at x 10 and u 0, and tr at x 2 and u 1, tr comes first and bl last, so u runs from 1
    // down to 0.
    const SDL_Vertex& first = mirroredY ? (mirroredX ? br : bl) : (mirroredX ? tr : tl);
    const SDL_Vertex& last = mirroredY ? (mirroredX ? tl : tr) : (mirroredX ? bl : br);
    UprightQuad quad;
    quad.topLeft = first.position;
    quad.bottomRight = last.position;
    quad.uvTopLeft = first.tex_coord;
    quad.uvBottomRight = last.tex_coord;
    quad.color = tl.color;
    return quad;
}

SDL_Rect UprightQuad::pixels() const {
    const auto edge = [](float at) { return static_cast<int>(std::lround(at)); };
    // Rounding edges, not sizes, keeps neighbours joined: 0 to 2.5 and 2.5 to 5 become widths 3
    // and 2. From 1.6 to 2.4 both edges round to 2, and the minimum of 1 keeps the quad visible.
    const auto span = [&edge](float from, float to) { return to > from ? std::max(edge(to) - edge(from), 1) : 0; };
    return {edge(topLeft.x), edge(topLeft.y), span(topLeft.x, bottomRight.x), span(topLeft.y, bottomRight.y)};
}

SDL_Rect UprightQuad::source(int textureWidth, int textureHeight) const {
    const auto edge = [](float uv, int size) { return static_cast<int>(std::lround(uv * static_cast<float>(size))); };
    const int x = edge(uvTopLeft.x, textureWidth);
    const int y = edge(uvTopLeft.y, textureHeight);
    // For a width of 64, u from 1 to 0.5 gives x 64 and width 32 - 64 = -32.
    return {x, y, edge(uvBottomRight.x, textureWidth) - x, edge(uvBottomRight.y, textureHeight) - y};
}

}   // namespace platform::scene
