/*
 * Draws the children live or, once flattened, from a cached draw list that the first draw
 * afterwards fills and later ones replay.
 */
#include "platform/scene/Sprite.h"

#include "platform/scene/Painter.h"

namespace platform::scene {

void Sprite::flatten() {
    _flattened = true;
    _captured = false;
}

void Sprite::unflatten() {
    _flattened = false;
    _captured = false;
    _cache.clear();
}

void Sprite::capture(const RenderState& state) {
    _cache.clear();
    Painter painter(_cache);
    RenderState local;
    // Everything else stays at its default, since replay gets the caller's state on each draw.
    local.blendMode = state.blendMode;
    DisplayObjectContainer::draw(painter, local);
    _captured = true;
}

void Sprite::draw(Painter& painter, const RenderState& state) {
    if (!_flattened) {
        DisplayObjectContainer::draw(painter, state);
        return;
    }
    if (!_captured) capture(state);
    painter.replay(state, _cache);
}

}   // namespace platform::scene
