#pragma once
#include "platform/scene/Touch.h"

#include <optional>

namespace platform::scene {

class DisplayObject;

// Payload of Event::TOUCH, which bubbles from the touched object up to the stage. A listener asks for the
// touch that concerns its own object: `getTouch(this, TouchPhase::ENDED)`.
class TouchEvent {
public:
    explicit TouchEvent(const Touch& touch) : _touch(touch) {}

    const Touch& touch() const { return _touch; }
    // The touch when its target is `target` or inside it, and (when given) it is in that phase; else null.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

private:
    const Touch& _touch;
};

}   // namespace platform::scene
