#pragma once
#include "tidewhistle/powerups/PowerUp.h"

namespace tidewhistle {

// Speeds the run up to its speed factor and back, plays the ropes by itself while the touch controls are locked in
// rope sections, and shields the player from hazards; a glow trails the player while it is on.
class Boost final : public PowerUp {
public:
    void init(const DataReader& definition) override;
    void setupText() override;
    void setEnabled(bool enabled) override;

    double speedFactor() const { return _speedFactor; }

private:
    double _accelerateTime = 0;   // seconds to reach the speed factor, and to fall back to 1
    double _decelerateTime = 0;
    double _speedFactor = 1;
};

}   // namespace tidewhistle
