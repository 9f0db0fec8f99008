#pragma once
#include "platform/scene/RenderBackend.h"

namespace platform::scene {

// The headless backend: keeps a copy of the last frame's geometry for inspection and draws nothing;
// render textures take their draws as applied.
class NullRenderBackend : public RenderBackend {
public:
    const DrawList& lastFrame() const { return _lastFrame; }
    int framesRendered() const { return _frames; }

protected:
    void drawFrame(const DrawList& frame, std::uint32_t clearColor, double width, double height) override;
    void updateRenderTexture(RenderTexture& texture) override;

private:
    DrawList _lastFrame;
    int _frames = 0;
};

}   // namespace platform::scene
