#pragma once
#include "platform/scene/Sprite.h"

namespace tidewhistle {

// The pirates' flying machine that hunts the player in chased sections and in the swing ambush. The run brings it
// in, moves it along with the player and sends it off; while it hunts it may fire its capture ray.
//
// Its machine and ray are still to come: it keeps the switches the run reads and writes, and never fires.
class Chasers final : public platform::scene::Sprite {
public:
    void init() { setTouchable(true); }
    void reset() {}
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool hunting() const { return _hunting; }
    void setHunting(bool hunting, bool /*immediate*/ = false, double /*delay*/ = 0) { _hunting = hunting; }
    void laugh() {}
    void clean() { _hunting = false; }

private:
    bool _enabled = false;
    bool _hunting = false;
};

}   // namespace tidewhistle
