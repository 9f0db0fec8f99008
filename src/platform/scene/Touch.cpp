/*
 * Converts a touch's stage positions into the space of a given object.
 */
#include "platform/scene/Touch.h"

#include "platform/scene/DisplayObject.h"

namespace platform::scene {

Point Touch::getLocation(const DisplayObject& space) const {
    return space.globalToLocal({_globalX, _globalY});
}

Point Touch::getPreviousLocation(const DisplayObject& space) const {
    return space.globalToLocal({_previousX, _previousY});
}

Point Touch::getMovement(const DisplayObject& space) const {
    const Point now = getLocation(space);
    const Point before = getPreviousLocation(space);
    // Subtracting after conversion cancels the object's offset but keeps its scale: 10 stage units
    // are 5 in a space scaled by 2.
    return {now.x - before.x, now.y - before.y};
}

}   // namespace platform::scene
