#pragma once

namespace tidewhistle {

class PowerUp;

// The payload of EVENT_POWER_UP_UPDATE: one record per power-up, refilled before every send, so listeners read it
// during the call only. progress runs from 0 at the switch-on to 1 when the time is up.
struct PowerUpUpdateData {
    int id = -1;
    PowerUp* powerUp = nullptr;
    double progress = 0;
};

}   // namespace tidewhistle
