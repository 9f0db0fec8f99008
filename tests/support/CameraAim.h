#pragma once
#include "platform/scene/Rectangle.h"
#include "tidewhistle/gameplay/Camera.h"

namespace testsupport {

// Points the run's camera so that it sees exactly the given world rectangle, at a base scale of 1.
inline void aim(tidewhistle::Camera& camera, const platform::scene::Rectangle& view) {
    camera.init(view.width, view.height, 1);
    camera.setTargetX(view.x + view.width / 2);
    camera.setTargetY(view.y + view.height / 2);
}

}   // namespace testsupport
