#pragma once
#include "platform/scene/DrawList.h"

#include <cstdint>

namespace platform::scene {

class RenderTexture;

// Where a frame's geometry goes. Before a frame is drawn, every render texture it shows gets its pending
// draws applied, deepest first; then the frame's batches are drawn in order.
class RenderBackend {
public:
    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    void render(const DrawList& frame, std::uint32_t clearColor, double width, double height);

protected:
    virtual void drawFrame(const DrawList& frame, std::uint32_t clearColor, double width, double height) = 0;
    // Applies the texture's pending clear and draws; the texture's own inputs are already up to date.
    virtual void updateRenderTexture(RenderTexture& texture) = 0;

private:
    void updateRenderTextures(const DrawList& list, int depth);
};

}   // namespace platform::scene
