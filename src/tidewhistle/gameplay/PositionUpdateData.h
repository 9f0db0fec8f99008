#pragma once

namespace platform::scene {
struct Rectangle;
}

namespace tidewhistle {

// The player's place as the position event gives it: where the player is, the change of the last move, and the
// player's hit box itself (none before the first event of a run). One record, refilled for every event.
struct PositionUpdateData final {
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
    const platform::scene::Rectangle* bounds = nullptr;
};

}   // namespace tidewhistle
