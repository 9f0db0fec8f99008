/*
 * Matches a touch to an object by walking from the touch's target up through its parents, after an
 * optional phase check.
 */
#include "platform/scene/TouchEvent.h"

#include "platform/scene/DisplayObjectContainer.h"

namespace platform::scene {

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    if (phase && _touch.phase() != *phase) return nullptr;
    for (const DisplayObject* o = _touch.target(); o; o = o->parent())
        if (o == target) return &_touch;
    return nullptr;
}

}   // namespace platform::scene
