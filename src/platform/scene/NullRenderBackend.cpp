/*
 * Copies each frame's vertices and batches and counts the frame, and clears a render texture's
 * pending work so that its captured draws do not pile up.
 */
#include "platform/scene/NullRenderBackend.h"

#include "platform/scene/RenderTexture.h"

namespace platform::scene {

void NullRenderBackend::drawFrame(const DrawList& frame, std::uint32_t, double, double) {
    _lastFrame.vertices.assign(frame.vertices.begin(), frame.vertices.end());
    _lastFrame.batches.assign(frame.batches.begin(), frame.batches.end());
    ++_frames;
}

void NullRenderBackend::updateRenderTexture(RenderTexture& texture) {
    texture.markApplied();
}

}   // namespace platform::scene
