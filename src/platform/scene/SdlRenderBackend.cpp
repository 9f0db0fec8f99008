#include "platform/scene/SdlRenderBackend.h"

#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::scene {

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : _renderer(renderer),
      _screenMode(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {
    // Textured quads split on the diagonal from the top-left to the bottom-right corner: SDL's software renderer
    // then copies an upright one as a rectangle, where its triangle filler would read past a large scaled image.
    // Plain fills keep the other diagonal, which holds them to the triangle filler and its blend modes.
    _imageIndices.reserve(QUADS_PER_CALL * 6);
    _fillIndices.reserve(QUADS_PER_CALL * 6);
    for (int q = 0; q < QUADS_PER_CALL; ++q) {
        for (int corner : {0, 1, 3, 0, 3, 2}) _imageIndices.push_back(q * 4 + corner);
        for (int corner : {0, 1, 2, 1, 3, 2}) _fillIndices.push_back(q * 4 + corner);
    }
}

SdlRenderBackend::~SdlRenderBackend() {
    for (const ConcreteTexture* texture : _uploaded) {
        SDL_DestroyTexture(texture->_gpuTexture);
        texture->_gpuTexture = nullptr;
        texture->_gpuOwner = nullptr;
        texture->_gpuScaleMode = -1;
    }
}

void SdlRenderBackend::releaseTexture(const ConcreteTexture& texture) {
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
        std::fprintf(stderr, "scene: cannot make a %dx%d GPU texture: %s\n", texture.pixelWidth(),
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
    case BlendMode::ADD:
        return SDL_BLENDMODE_ADD;
    case BlendMode::NONE:
        return SDL_BLENDMODE_NONE;
    case BlendMode::MULTIPLY:
        return SDL_BLENDMODE_MUL;
    case BlendMode::SCREEN:
        if (!_screenChecked) {
            // Probe once whether this renderer takes custom blend modes (the software one does not).
            _screenChecked = true;
            _screenSupported = SDL_SetRenderDrawBlendMode(_renderer, _screenMode) == 0;
        }
        return _screenSupported ? _screenMode : SDL_BLENDMODE_ADD;
    default:
        return SDL_BLENDMODE_BLEND;
    }
}

void SdlRenderBackend::applyClip(const Batch& batch) {
    SDL_Rect rect{};
    if (batch.clipped) {
        const int left = static_cast<int>(std::lround(batch.clip.x));
        const int top = static_cast<int>(std::lround(batch.clip.y));
        rect = {left, top, static_cast<int>(std::lround(batch.clip.right())) - left,
                static_cast<int>(std::lround(batch.clip.bottom())) - top};
    }
    const bool same = _clipKnown && _clipped == batch.clipped &&
                      (!batch.clipped || (rect.x == _clip.x && rect.y == _clip.y && rect.w == _clip.w &&
                                          rect.h == _clip.h));
    if (same) return;
    SDL_RenderSetClipRect(_renderer, batch.clipped ? &rect : nullptr);
    _clipKnown = true;
    _clipped = batch.clipped;
    _clip = rect;
}

void SdlRenderBackend::drawBatch(const DrawList& list, const Batch& batch) {
    if (batch.clipped && batch.clip.isEmpty()) return;
    SDL_Texture* texture = nullptr;
    const SDL_BlendMode mode = sdlBlendMode(batch.blendMode);
    if (batch.texture) {
        texture = gpuTexture(*batch.texture);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, mode);
        const int scaleMode = batch.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        if (batch.texture->_gpuScaleMode != scaleMode) {
            SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(scaleMode));
            batch.texture->_gpuScaleMode = scaleMode;
        }
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    applyClip(batch);
    const SDL_Vertex* vertices = list.vertices.data() + batch.firstVertex;
    for (int done = 0; done < batch.vertexCount; done += QUADS_PER_CALL * 4) {
        const int quads = std::min(QUADS_PER_CALL, (batch.vertexCount - done) / 4);
        const int* indices = texture ? _imageIndices.data() : _fillIndices.data();
        SDL_RenderGeometry(_renderer, texture, vertices + done, quads * 4, indices, quads * 6);
        ++_drawCalls;
    }
}

void SdlRenderBackend::drawBatches(const DrawList& list) {
    _clipKnown = false;
    for (const Batch& batch : list.batches) drawBatch(list, batch);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipKnown = false;
}

void SdlRenderBackend::drawFrame(const DrawList& frame, std::uint32_t clearColor, double, double) {
    _drawCalls = 0;
    SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(clearColor >> 16), static_cast<Uint8>(clearColor >> 8),
                           static_cast<Uint8>(clearColor), 255);
    SDL_RenderClear(_renderer);
    drawBatches(frame);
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
    drawBatches(texture.pending());
    SDL_SetRenderTarget(_renderer, previous);
    texture.markApplied();
}

} // namespace platform::scene
