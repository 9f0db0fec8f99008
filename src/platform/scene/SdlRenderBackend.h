#pragma once
#include "platform/scene/RenderBackend.h"

#include <SDL_render.h>

#include <vector>

namespace platform::scene {

class ConcreteTexture;

// Draws frames on an SDL renderer: one SDL_RenderGeometry call per batch, with the batch's texture, blend
// mode, filtering and clip rectangle. GPU textures are made on first use and destroyed with the backend
// (or with their texture), so the backend must go before its renderer.
class SdlRenderBackend : public RenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    SDL_Renderer* renderer() const { return _renderer; }
    int drawCalls() const { return _drawCalls; }   // geometry calls of the last frame

protected:
    void drawFrame(const DrawList& frame, std::uint32_t clearColor, double width, double height) override;
    void updateRenderTexture(RenderTexture& texture) override;

private:
    friend class ConcreteTexture;

    SDL_Texture* gpuTexture(const ConcreteTexture& texture);
    SDL_Texture* createGpuTexture(const ConcreteTexture& texture);
    void releaseTexture(const ConcreteTexture& texture);
    void drawBatches(const DrawList& list);
    void drawBatch(const DrawList& list, const Batch& batch);
    SDL_BlendMode sdlBlendMode(BlendMode mode);
    void applyClip(const Batch& batch);

    static constexpr int QUADS_PER_CALL = 16384;

    SDL_Renderer* _renderer;
    std::vector<int> _imageIndices;              // 0 1 3, 0 3 2 for each textured quad of a call
    std::vector<int> _fillIndices;               // 0 1 2, 1 3 2 for each plain one
    std::vector<const ConcreteTexture*> _uploaded;
    SDL_BlendMode _screenMode;
    bool _screenChecked = false;
    bool _screenSupported = false;
    bool _clipKnown = false;
    bool _clipped = false;
    SDL_Rect _clip{};
    int _drawCalls = 0;
};

} // namespace platform::scene
