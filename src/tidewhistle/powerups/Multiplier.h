#pragma once
#include "tidewhistle/powerups/PowerUp.h"

namespace tidewhistle {

// Raises every coin's value by its coin bonus and the coin's score by its factor while it is on, and stretches the
// magnet's reach and the other power-ups' durations by that factor. Two golden rings grow out of the player.
class Multiplier final : public PowerUp {
public:
    void init(const DataReader& definition) override;
    void setupText() override;
    void setEnabled(bool enabled) override;
    std::string getSummary() override;

    int coinBonus() const { return sumOver(&Upgrade::coinBonus); }        // over the owned levels
    double multiplier() const { return sumOver(&Upgrade::multiplier); }   // the factor
};

}   // namespace tidewhistle
