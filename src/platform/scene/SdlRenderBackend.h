#pragma once
#include "platform/scene/RenderBackend.h"
#include "platform/scene/ScaledCopyCache.h"

#include <SDL_render.h>

#include <memory>
#include <vector>

namespace platform::scene {

class ConcreteTexture;
struct UprightQuad;

// Draws frames on an SDL renderer, batch by batch with the batch's texture, blend mode, filtering and clip
// rectangle: upright quads as rectangle copies, the others as triangles; what opaque quads later hide is left
// out. GPU textures are made on first use and destroyed with the backend (or with their texture), so the
// backend must go before its renderer.
class SdlRenderBackend : public RenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    SDL_Renderer* renderer() const { return _renderer; }
    int drawCalls() const { return _drawCalls; }   // copies, fills and geometry calls of the last frame

protected:
    void drawFrame(const DrawList& frame, std::uint32_t clearColor, double width, double height) override;
    void updateRenderTexture(RenderTexture& texture) override;

private:
    friend class ConcreteTexture;

    SDL_Texture* gpuTexture(const ConcreteTexture& texture);
    SDL_Texture* createGpuTexture(const ConcreteTexture& texture);
    void releaseTexture(const ConcreteTexture& texture);

    // From `vertex` on the frame draws whole; before it only `open` can show (everything, with vertex 0).
    struct Cover {
        int vertex = 0;
        SDL_Rect open{};
    };

    bool atScaleOne() const;
    bool startCaching();
    Cover coverOf(const DrawList& frame) const;
    void clear(std::uint32_t color, const Cover& cover);
    void drawBatches(const DrawList& list, const Cover& cover);
    void drawBatch(const DrawList& list, const Batch& batch, const Cover& cover);
    SDL_Texture* batchTexture(const Batch& batch);
    static bool hidden(const SDL_Vertex* corners, const Cover& cover);
    bool underCover(const UprightQuad& quad, SDL_Texture* texture, const Batch& batch, const SDL_Rect& clip,
                    const Cover& cover);
    void drawUpright(const UprightQuad& quad, SDL_Texture* texture, const Batch& batch);
    void drawTriangles(const DrawList& list, SDL_Texture* texture, int begin, int end);
    void copy(const UprightQuad& quad, SDL_Texture* texture, const ConcreteTexture& of);
    bool copyScaled(SDL_Texture* texture, const ConcreteTexture& of, const SDL_Rect& source, const SDL_Rect& target);
    void fill(const UprightQuad& quad);
    SDL_BlendMode sdlBlendMode(BlendMode mode);
    static SDL_Rect pixelClip(const Batch& batch);
    void setClip(bool clipped, const SDL_Rect& rect);

    static constexpr int QUADS_PER_CALL = 16384;
    static constexpr int CACHED_SCREENS = 2;   // the scaled pictures kept: at most twice the screen's pixels

    SDL_Renderer* _renderer;
    std::vector<int> _imageIndices;   // 0 1 3, 0 3 2 for each textured quad of a call
    std::vector<int> _fillIndices;    // 0 1 2, 1 3 2 for each plain one
    std::vector<const ConcreteTexture*> _uploaded;
    SDL_BlendMode _screenMode;
    bool _screenChecked = false;
    bool _screenSupported = false;
    bool _clipKnown = false;
    bool _clipped = false;
    SDL_Rect _clip{};
    std::unique_ptr<ScaledCopyCache> _scaledCopies;   // software renderers only
    bool _caching = false;                            // drawing a frame at scale 1 onto the screen
    SDL_Rect _shown{};   // the screen's pixels that the current clip lets through, while caching
    int _drawCalls = 0;
};

}   // namespace platform::scene
