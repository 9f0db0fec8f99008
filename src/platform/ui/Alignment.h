#pragma once
#include "platform/scene/DisplayObject.h"
#include "platform/scene/TextAlign.h"

namespace platform::ui {

// How far into the free space an aligned object goes: 0 at the start, 0.5 centred, 1 at the end.
inline double alignFraction(scene::HAlign align) {
    return align == scene::HAlign::LEFT ? 0 : align == scene::HAlign::CENTER ? 0.5 : 1;
}
inline double alignFraction(scene::VAlign align) {
    return align == scene::VAlign::TOP ? 0 : align == scene::VAlign::CENTER ? 0.5 : 1;
}

// Moves an object of `space` so that its bounds' top-left corner lands on (x, y), whatever its pivot.
inline void moveBoundsTo(scene::DisplayObject& object, const scene::DisplayObject& space, double x, double y) {
    const scene::Rectangle bounds = object.getBounds(&space);
    object.setPosition(object.x() + x - bounds.x, object.y() + y - bounds.y);
}

}   // namespace platform::ui
