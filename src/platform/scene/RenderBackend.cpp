#include "platform/scene/RenderBackend.h"

#include "platform/scene/RenderTexture.h"

namespace platform::scene {

void RenderBackend::render(const DrawList& frame, std::uint32_t clearColor, double width, double height) {
    updateRenderTextures(frame, 0);
    drawFrame(frame, clearColor, width, height);
}

void RenderBackend::updateRenderTextures(const DrawList& list, int depth) {
    // A render texture that (through others) shows itself would recurse without end; the depth bounds it.
    static constexpr int MAX_DEPTH = 8;
    if (depth > MAX_DEPTH) return;
    for (const Batch& batch : list.batches) {
        if (!batch.texture || !batch.texture->isRenderTarget()) continue;
        auto& target = const_cast<RenderTexture&>(static_cast<const RenderTexture&>(*batch.texture));
        if (!target.hasPendingWork()) continue;
        updateRenderTextures(target.pending(), depth + 1);
        updateRenderTexture(target);
    }
}

}   // namespace platform::scene
