#include "platform/scene/SdlRenderBackend.h"

#include "platform/codec/Report.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/OpaqueCover.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/UprightQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::scene {

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : _renderer(renderer),
      _screenMode(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {
    // Only a software renderer scales on every copy; a GPU does it for nothing.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        _scaledCopies = std::make_unique<ScaledCopyCache>(renderer);
    // Quads that are not upright go as triangles: textured ones split on the diagonal from the top-left to the
    // bottom-right corner, plain ones on the other, which keeps SDL's software renderer from taking a plain one
    // for a rectangle fill and blending it as BLEND whatever its mode.
    _imageIndices.reserve(static_cast<std::size_t>(QUADS_PER_CALL) * 6);
    _fillIndices.reserve(static_cast<std::size_t>(QUADS_PER_CALL) * 6);
    for (int q = 0; q < QUADS_PER_CALL; ++q) {
        for (int corner : {0, 1, 3, 0, 3, 2}) _imageIndices.push_back(q * 4 + corner);
        for (int corner : {0, 1, 2, 1, 3, 2}) _fillIndices.push_back(q * 4 + corner);
    }
}

SdlRenderBackend::~SdlRenderBackend() {
    _scaledCopies.reset();
    for (const ConcreteTexture* texture : _uploaded) {
        SDL_DestroyTexture(texture->_gpuTexture);
        texture->_gpuTexture = nullptr;
        texture->_gpuOwner = nullptr;
        texture->_gpuScaleMode = -1;
    }
}

void SdlRenderBackend::releaseTexture(const ConcreteTexture& texture) {
    if (_scaledCopies) _scaledCopies->forget(texture._gpuTexture);
    SDL_DestroyTexture(texture._gpuTexture);
    texture._gpuTexture = nullptr;
    texture._gpuOwner = nullptr;
    std::erase(_uploaded, &texture);
}

SDL_Texture* SdlRenderBackend::gpuTexture(const ConcreteTexture& texture) {
    if (texture._gpuOwner == this) return texture._gpuTexture;
    if (texture._gpuFailed) return nullptr;
    if (texture._gpuOwner) texture._gpuOwner->releaseTexture(texture);   // made for another renderer
    SDL_Texture* made = createGpuTexture(texture);
    if (!made) {
        platform::codec::report("scene", "cannot make a {}x{} GPU texture: {}", texture.pixelWidth(),
                                texture.pixelHeight(), SDL_GetError());
        texture._gpuFailed = true;
        return nullptr;
    }
    texture._gpuTexture = made;
    texture._gpuOwner = this;
    texture._gpuScaleMode = -1;
    _uploaded.push_back(&texture);
    return made;
}

SDL_Texture* SdlRenderBackend::createGpuTexture(const ConcreteTexture& texture) {
    if (texture.pixelWidth() <= 0 || texture.pixelHeight() <= 0) return nullptr;
    if (texture.isRenderTarget()) {
        SDL_Texture* target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                texture.pixelWidth(), texture.pixelHeight());
        if (target) SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        return target;
    }
    SDL_Surface* surface = texture.decodePixels();
    if (!surface)   // empty textures (and undecodable ones) show transparent pixels
        surface = SDL_CreateRGBSurfaceWithFormat(0, texture.pixelWidth(), texture.pixelHeight(), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Texture* made = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    return made;
}

SDL_BlendMode SdlRenderBackend::sdlBlendMode(BlendMode mode) {
    switch (mode) {
    case BlendMode::ADD: return SDL_BLENDMODE_ADD;
    case BlendMode::NONE: return SDL_BLENDMODE_NONE;
    case BlendMode::MULTIPLY: return SDL_BLENDMODE_MUL;
    case BlendMode::SCREEN:
        if (!_screenChecked) {
            // Probe once whether this renderer takes custom blend modes (the software one does not).
            _screenChecked = true;
            _screenSupported = SDL_SetRenderDrawBlendMode(_renderer, _screenMode) == 0;
        }
        return _screenSupported ? _screenMode : SDL_BLENDMODE_ADD;
    default: return SDL_BLENDMODE_BLEND;
    }
}

SDL_Rect SdlRenderBackend::pixelClip(const Batch& batch) {
    const int left = static_cast<int>(std::lround(batch.clip.x));
    const int top = static_cast<int>(std::lround(batch.clip.y));
    return {left, top, static_cast<int>(std::lround(batch.clip.right())) - left,
            static_cast<int>(std::lround(batch.clip.bottom())) - top};
}

void SdlRenderBackend::setClip(bool clipped, const SDL_Rect& rect) {
    const bool same = _clipKnown && _clipped == clipped &&
                      (!clipped || (rect.x == _clip.x && rect.y == _clip.y && rect.w == _clip.w && rect.h == _clip.h));
    if (same) return;
    SDL_RenderSetClipRect(_renderer, clipped ? &rect : nullptr);
    _clipKnown = true;
    _clipped = clipped;
    _clip = rect;
    if (_caching) {
        SDL_Rect viewport{};
        SDL_RenderGetViewport(_renderer, &viewport);
        _shown = {0, 0, viewport.w, viewport.h};
        if (clipped && !SDL_IntersectRect(&_shown, &rect, &_shown)) _shown = {};
    }
}

// Upright quads go as rectangle copies (fills without a texture), which the software renderer blits; the others
// go as triangles, a run of them in one call. Under the cover a quad is left out where it cannot show.
void SdlRenderBackend::drawBatch(const DrawList& list, const Batch& batch, const Cover& cover) {
    if (batch.clipped && batch.clip.isEmpty()) return;
    SDL_Texture* texture = batchTexture(batch);
    if (batch.texture && !texture) return;
    const SDL_Rect clip = batch.clipped ? pixelClip(batch) : SDL_Rect{};
    setClip(batch.clipped, clip);
    const int end = batch.firstVertex + batch.vertexCount;
    int triangles = batch.firstVertex;   // first vertex of the run of triangles not yet drawn
    for (int v = batch.firstVertex; v + 4 <= end; v += 4) {
        const SDL_Vertex* corners = &list.vertices[static_cast<std::size_t>(v)];
        const auto upright = UprightQuad::of(corners);
        const bool under = v < cover.vertex;
        if (!upright && !(under && hidden(corners, cover))) continue;
        drawTriangles(list, texture, triangles, v);
        triangles = v + 4;
        if (!upright) continue;
        if (under && !underCover(*upright, texture, batch, clip, cover)) continue;
        drawUpright(*upright, texture, batch);
        setClip(batch.clipped, clip);
    }
    drawTriangles(list, texture, triangles, end);
}

// The batch's texture with its blend mode and filtering set, or none for plain quads (the draw blend mode set).
SDL_Texture* SdlRenderBackend::batchTexture(const Batch& batch) {
    const SDL_BlendMode mode = sdlBlendMode(batch.blendMode);
    if (!batch.texture) {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
        return nullptr;
    }
    SDL_Texture* texture = gpuTexture(*batch.texture);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, mode);
    const int scaleMode = batch.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (batch.texture->_gpuScaleMode != scaleMode) {
        SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(scaleMode));
        batch.texture->_gpuScaleMode = scaleMode;
    }
    return texture;
}

// A quad under the cover whose corners all lie outside what the cover leaves open.
bool SdlRenderBackend::hidden(const SDL_Vertex* corners, const Cover& cover) {
    float left = corners[0].position.x, right = left, top = corners[0].position.y, bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, corners[i].position.x);
        right = std::max(right, corners[i].position.x);
        top = std::min(top, corners[i].position.y);
        bottom = std::max(bottom, corners[i].position.y);
    }
    const SDL_FRect bounds{left, top, right - left + 1, bottom - top + 1};   // a pixel more: what rasterising touches
    const SDL_FRect open{static_cast<float>(cover.open.x), static_cast<float>(cover.open.y),
                         static_cast<float>(cover.open.w), static_cast<float>(cover.open.h)};
    return !SDL_HasIntersectionF(&bounds, &open);
}

// Whether to draw an upright quad under the cover, and where: fills and unscaled copies only in the open part,
// which cuts none of their pixels; a scaled copy whole, as clipping would move SDL's sampling of it.
bool SdlRenderBackend::underCover(const UprightQuad& quad, SDL_Texture* texture, const Batch& batch,
                                  const SDL_Rect& clip, const Cover& cover) {
    const SDL_Rect pixels = quad.pixels();
    if (!SDL_HasIntersection(&pixels, &cover.open)) return false;
    const SDL_Rect source =
        texture ? quad.source(batch.texture->pixelWidth(), batch.texture->pixelHeight()) : SDL_Rect{};
    if (texture && (std::abs(source.w) != pixels.w || std::abs(source.h) != pixels.h)) return true;
    SDL_Rect open = cover.open;
    if (batch.clipped && !SDL_IntersectRect(&open, &clip, &open)) return false;
    setClip(true, open);
    return true;
}

void SdlRenderBackend::drawUpright(const UprightQuad& quad, SDL_Texture* texture, const Batch& batch) {
    if (texture)
        copy(quad, texture, *batch.texture);
    else
        fill(quad);
}

void SdlRenderBackend::drawTriangles(const DrawList& list, SDL_Texture* texture, int begin, int end) {
    const SDL_Vertex* vertices = list.vertices.data();
    for (int done = begin; done + 4 <= end; done += QUADS_PER_CALL * 4) {
        const int quads = std::min(QUADS_PER_CALL, (end - done) / 4);
        const int* indices = texture ? _imageIndices.data() : _fillIndices.data();
        SDL_RenderGeometry(_renderer, texture, vertices + done, quads * 4, indices, quads * 6);
        ++_drawCalls;
    }
}

// The source rectangle comes from the coordinates as SDL's own geometry path takes it; a mirrored axis is a flip.
void SdlRenderBackend::copy(const UprightQuad& quad, SDL_Texture* texture, const ConcreteTexture& of) {
    const SDL_Rect target = quad.pixels();
    SDL_Rect source = quad.source(of.pixelWidth(), of.pixelHeight());
    if (source.w == 0 || source.h == 0 || target.w <= 0 || target.h <= 0) return;
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    int flip = SDL_FLIP_NONE;
    if (source.w < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
        source.w = -source.w;
        source.x -= source.w;
    }
    if (source.h < 0) {
        flip |= SDL_FLIP_VERTICAL;
        source.h = -source.h;
        source.y -= source.h;
    }
    ++_drawCalls;
    if (flip != SDL_FLIP_NONE)
        SDL_RenderCopyEx(_renderer, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else if (!copyScaled(texture, of, source, target))
        SDL_RenderCopy(_renderer, texture, &source, &target);
}

// A scaled copy of a texture that never changes, from the software renderer's kept picture of it.
bool SdlRenderBackend::copyScaled(SDL_Texture* texture, const ConcreteTexture& of, const SDL_Rect& source,
                                  const SDL_Rect& target) {
    if (!_caching || of.isRenderTarget() || (source.w == target.w && source.h == target.h)) return false;
    ScaledCopyCache::Copy copy{texture, SDL_ScaleModeLinear, source, target, {}};
    SDL_GetTextureScaleMode(texture, &copy.scaleMode);
    if (!SDL_IntersectRect(&target, &_shown, &copy.visible)) return true;   // nothing of it shows
    return _scaledCopies->draw(copy);
}

void SdlRenderBackend::fill(const UprightQuad& quad) {
    const SDL_Rect target = quad.pixels();
    if (target.w <= 0 || target.h <= 0) return;
    SDL_SetRenderDrawColor(_renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    SDL_RenderFillRect(_renderer, &target);
    ++_drawCalls;
}

// The stage fills the output one pixel to one, as in a screenshot run: then the pixels every copy writes are
// known, and so is what shows.
bool SdlRenderBackend::atScaleOne() const {
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    return scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0;
}

bool SdlRenderBackend::startCaching() {
    if (!_scaledCopies || !atScaleOne()) return false;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    _scaledCopies->setPixelBudget(CACHED_SCREENS * static_cast<long>(viewport.w) * viewport.h);
    return true;
}

// Scanning back from the end, the opaque upright quads (blend mode NONE) replace whatever was drawn under them:
// the earliest of them starts the cover, and what they leave open is all that shows of anything before it.
SdlRenderBackend::Cover SdlRenderBackend::coverOf(const DrawList& frame) const {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    Cover cover{0, {0, 0, viewport.w, viewport.h}};
    if (!atScaleOne()) return cover;
    OpaqueCover opaque(cover.open);
    for (auto batch = frame.batches.rbegin(); batch != frame.batches.rend() && !opaque.full(); ++batch) {
        if (batch->blendMode != BlendMode::NONE) continue;
        const SDL_Rect clip = pixelClip(*batch);
        for (int v = batch->firstVertex + batch->vertexCount - 4; v >= batch->firstVertex && !opaque.full(); v -= 4) {
            const auto upright = UprightQuad::of(&frame.vertices[static_cast<std::size_t>(v)]);
            if (!upright) continue;
            SDL_Rect drawn = upright->pixels();
            if (batch->clipped && !SDL_IntersectRect(&drawn, &clip, &drawn)) continue;
            opaque.add(drawn);
            cover = {v, opaque.uncovered()};
            if (SDL_RectEmpty(&cover.open)) return cover;
        }
    }
    return cover;
}

void SdlRenderBackend::drawBatches(const DrawList& list, const Cover& cover) {
    _clipKnown = false;
    for (const Batch& batch : list.batches)
        if (batch.firstVertex + batch.vertexCount > cover.vertex || !SDL_RectEmpty(&cover.open))
            drawBatch(list, batch, cover);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipKnown = false;
}

// The clear is under the cover too: only its open part is filled.
void SdlRenderBackend::clear(std::uint32_t color, const Cover& cover) {
    SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                           static_cast<Uint8>(color), 255);
    if (cover.vertex == 0) {
        SDL_RenderClear(_renderer);
    } else if (!SDL_RectEmpty(&cover.open)) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(_renderer, &cover.open);
    }
}

void SdlRenderBackend::drawFrame(const DrawList& frame, std::uint32_t clearColor, double, double) {
    _drawCalls = 0;
    _caching = startCaching();
    const Cover cover = coverOf(frame);
    clear(clearColor, cover);
    drawBatches(frame, cover);
    if (_caching) _scaledCopies->endFrame();
    _caching = false;
}

void SdlRenderBackend::updateRenderTexture(RenderTexture& texture) {
    SDL_Texture* target = gpuTexture(texture);
    if (!target) return;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, target);
    if (texture.clearPending()) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
    }
    drawBatches(texture.pending(), Cover{0, {}});
    SDL_SetRenderTarget(_renderer, previous);
    texture.markApplied();
}

}   // namespace platform::scene
