#pragma once

namespace tidewhistle {

// One point of the course's speed or zoom schedule: from a time of the gameplay clock, the multiplier reached.
struct LevelMultiplierData {
    double timestamp = 0;   // seconds of gameplay time
    double multiplier = 0;
};

}   // namespace tidewhistle
