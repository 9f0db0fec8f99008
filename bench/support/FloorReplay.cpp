/*
 * Turns one recorded draw list into ready-made SDL calls and issues them again on demand. The
 * constructor walks the batches in order, makes or finds each texture, and sorts quads into plain
 * copies or fills and those that need geometry. After that, frame() sets the state of each run and
 * hands its quads to draw(), in list order, so that later quads still cover earlier ones. The
 * renderer is borrowed and has to outlive the object, while the textures made on it are owned
 * here.
 */
#include "FloorReplay.h"

#include "platform/scene/ConcreteTexture.h"

#include <cmath>

namespace tidewhistle::bench {
namespace {

using platform::scene::BlendMode;

// SDL has no built-in screen mode, so SCREEN shares the additive one; modes not named here fall
// back to alpha blending.
SDL_BlendMode sdlBlendMode(BlendMode mode) {
    switch (mode) {
    case BlendMode::ADD:
    case BlendMode::SCREEN: return SDL_BLENDMODE_ADD;
    case BlendMode::NONE: return SDL_BLENDMODE_NONE;
    case BlendMode::MULTIPLY: return SDL_BLENDMODE_MUL;
    default: return SDL_BLENDMODE_BLEND;
    }
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Corners top-left, top-right, bottom-left, bottom-right on the axes, in one colour, the picture the same way up.
bool isUpright(const SDL_Vertex* v) {
    // Compared exactly, so a slight rotation fails. The strict order also turns away mirrored and
    // empty quads, which a plain copy could not reproduce from two corners.
    const bool square = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                        v[0].position.x == v[2].position.x && v[1].position.x == v[3].position.x &&
                        v[0].position.x < v[1].position.x && v[0].position.y < v[2].position.y;
    // Equality is allowed here, unlike for positions, so a quad whose texture coordinates are all
    // 0 still passes.
    const bool mapped = v[0].tex_coord.y == v[1].tex_coord.y && v[2].tex_coord.y == v[3].tex_coord.y &&
                        v[0].tex_coord.x == v[2].tex_coord.x && v[1].tex_coord.x == v[3].tex_coord.x &&
                        v[0].tex_coord.x <= v[1].tex_coord.x && v[0].tex_coord.y <= v[2].tex_coord.y;
    return square && mapped && sameColor(v[0].color, v[1].color) && sameColor(v[0].color, v[2].color) &&
           sameColor(v[0].color, v[3].color);
}

SDL_Rect pixelRect(const platform::scene::Rectangle& r) {
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    return {left, top, static_cast<int>(std::lround(r.right())) - left,
            static_cast<int>(std::lround(r.bottom())) - top};
}

// Two triangles that share the diagonal from top-left to bottom-right.
constexpr int QUAD_INDICES[] = {0, 1, 3, 0, 3, 2};

}   // namespace

FloorReplay::FloorReplay(SDL_Renderer* renderer, const platform::scene::DrawList& frame, std::uint32_t clearColor)
    : _renderer(renderer), _clearColor(clearColor), _vertices(frame.vertices) {
    for (const platform::scene::Batch& batch : frame.batches) {
        Run run;
        run.texture = textureFor(batch.texture);
        // A batch whose texture could not be made is dropped whole; kept, its upright quads would
        // be drawn as solid fills.
        if (batch.texture && !run.texture) continue;
        run.blendMode = sdlBlendMode(batch.blendMode);
        run.clipped = batch.clipped;
        if (batch.clipped) run.clip = pixelRect(batch.clip);
        if (run.texture)
            SDL_SetTextureScaleMode(run.texture, batch.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // Only whole quads are taken: with first vertex 8 and count 10, v is 8 and 12, and the
        // last two vertices are left out.
        for (int v = batch.firstVertex; v + 4 <= batch.firstVertex + batch.vertexCount; v += 4) {
            run.quads.push_back(quadAt(&_vertices[static_cast<std::size_t>(v)], run.texture, v));
            _copies += run.quads.back().upright;
        }
        _runs.push_back(std::move(run));
    }
}

FloorReplay::~FloorReplay() {
    for (const auto& [texture, made] : _textures) SDL_DestroyTexture(made);
}

// A failure is stored as null too, so a texture shared by several batches is decoded at most once.
SDL_Texture* FloorReplay::textureFor(const platform::scene::ConcreteTexture* texture) {
    if (!texture) return nullptr;
    if (auto known = _textures.find(texture); known != _textures.end()) return known->second;
    SDL_Texture* made = nullptr;
    if (SDL_Surface* pixels = texture->decodePixels()) {
        made = SDL_CreateTextureFromSurface(_renderer, pixels);
        SDL_FreeSurface(pixels);
    }
    _textures[texture] = made;
    return made;
}

FloorReplay::Quad FloorReplay::quadAt(const SDL_Vertex* corners, SDL_Texture* texture, int firstVertex) {
    Quad quad;
    quad.firstVertex = firstVertex;
    quad.upright = isUpright(corners);
    if (!quad.upright) return quad;
    const SDL_Vertex& topLeft = corners[0];
    const SDL_Vertex& bottomRight = corners[3];
    quad.target = {topLeft.position.x, topLeft.position.y, bottomRight.position.x - topLeft.position.x,
                   bottomRight.position.y - topLeft.position.y};
    quad.color = topLeft.color;
    if (texture) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        // The source is in whole texels: 0.25 to 0.5 across a 256-wide texture gives left 64 and
        // width 64.
        const int left = static_cast<int>(std::lround(topLeft.tex_coord.x * width));
        const int top = static_cast<int>(std::lround(topLeft.tex_coord.y * height));
        quad.source = {left, top, static_cast<int>(std::lround(bottomRight.tex_coord.x * width)) - left,
                       static_cast<int>(std::lround(bottomRight.tex_coord.y * height)) - top};
    }
    return quad;
}

void FloorReplay::draw(const Run& run, const Quad& quad) {
    if (!quad.upright) {
        SDL_RenderGeometry(_renderer, run.texture, &_vertices[static_cast<std::size_t>(quad.firstVertex)], 4,
                           QUAD_INDICES, 6);
    } else if (run.texture) {
        // Colour and alpha modulation stay on the texture, which other quads share, so they are
        // set before each copy.
        SDL_SetTextureColorMod(run.texture, quad.color.r, quad.color.g, quad.color.b);
        SDL_SetTextureAlphaMod(run.texture, quad.color.a);
        SDL_RenderCopyF(_renderer, run.texture, &quad.source, &quad.target);
    } else {
        SDL_SetRenderDrawColor(_renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
        SDL_RenderFillRectF(_renderer, &quad.target);
    }
}

void FloorReplay::frame() {
    // The casts keep the low byte of each shift: 0x336699 gives red 0x33, green 0x66, blue 0x99.
    SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(_clearColor >> 16), static_cast<Uint8>(_clearColor >> 8),
                           static_cast<Uint8>(_clearColor), 255);
    SDL_RenderClear(_renderer);
    for (const Run& run : _runs) {
        if (run.texture)
            SDL_SetTextureBlendMode(run.texture, run.blendMode);
        else
            SDL_SetRenderDrawBlendMode(_renderer, run.blendMode);
        SDL_RenderSetClipRect(_renderer, run.clipped ? &run.clip : nullptr);
        for (const Quad& quad : run.quads) draw(run, quad);
    }
    // The last run's clip would otherwise stay on the renderer for whoever draws next.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderPresent(_renderer);
}

}   // namespace tidewhistle::bench
