#pragma once
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/DrawList.h"

namespace platform::scene {

// The everyday container. Flattening freezes its subtree's look: the children's geometry is captured once
// (at the next draw) and replayed through the sprite's own transform, alpha and clip, so a static layer
// costs no tree walk; changes to the children show only after `unflatten` (and a new `flatten`). Children
// stay live for touches and bounds.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    void flatten();   // (re)captures at the next draw
    void unflatten();
    bool isFlattened() const { return _flattened; }

protected:
    void draw(Painter& painter, const RenderState& state) override;

private:
    void capture(const RenderState& state);

    bool _flattened = false;
    bool _captured = false;
    DrawList _cache;   // in the sprite's own space
};

}   // namespace platform::scene
