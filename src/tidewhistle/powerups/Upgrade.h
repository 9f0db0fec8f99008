#pragma once

namespace tidewhistle {

// One level of a power-up: what owning it adds to the power-up's duration, and for the magnet and the multiplier
// to their reach, coin bonus and factor. Level 0 is the base level every player owns.
struct Upgrade {
    int id = -1;             // its position in the power-up's level list
    double duration = 0;     // seconds
    bool enabled = false;    // owned
    double range = 0;        // world units of the magnet's reach
    double multiplier = 0;   // of the multiplier's factor
    int coinBonus = 0;       // added to every coin's value while the multiplier is on
};

}   // namespace tidewhistle
