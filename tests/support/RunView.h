#pragma once
#include "platform/scene/Rectangle.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/Camera.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/gameplay/PositionUpdateData.h"

// The run as the course sees it, set by hand: where the camera looks and where the player is reported.
namespace testsupport {

// Points the run's camera so that it sees exactly the given world rectangle, at a base scale of 1.
inline void aim(tidewhistle::Camera& camera, const platform::scene::Rectangle& view) {
    camera.init(view.width, view.height, 1);
    camera.setTargetX(view.x + view.width / 2);
    camera.setTargetY(view.y + view.height / 2);
}

// Announces the player at (x, y) with its hit box, as the run does after a move, without moving the run's player.
inline void reportPlayer(tidewhistle::GameplayManager& run, double x, double y,
                         const platform::scene::Rectangle& bounds) {
    static tidewhistle::PositionUpdateData data;
    data = {x, y, x - data.x, y - data.y, &bounds};
    run.dispatchEventWith(tidewhistle::Constants::EVENT_PLAYER_POSITION_CHANGED, &data);
}

}   // namespace testsupport
