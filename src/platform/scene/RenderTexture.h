#pragma once
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/DrawList.h"

namespace platform::scene {

class DisplayObject;
struct Matrix;

// A texture that display objects are drawn into. Draws are captured as geometry at once and applied to
// the pixels by the backend before the next frame that shows the texture, so the textures they use must
// live until then. A persistent texture accumulates draws until `clear`; any other starts afresh with
// each draw.
class RenderTexture : public ConcreteTexture {
public:
    RenderTexture(double width, double height, bool persistent = true, double scale = 1);

    bool persistent() const { return _persistent; }
    bool isRenderTarget() const override { return true; }

    // Draws the object with the given transform (default: its own placement) and alpha.
    void drawObject(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1);
    void clear();

    // Backend side: what is still to be applied to the pixels.
    bool hasPendingWork() const { return _clearPending || !_pending.batches.empty(); }
    bool clearPending() const { return _clearPending; }
    const DrawList& pending() const { return _pending; }
    void markApplied();

private:
    bool _persistent;
    bool _clearPending = true;   // fresh pixels start transparent
    DrawList _pending;           // in target pixels
};

}   // namespace platform::scene
