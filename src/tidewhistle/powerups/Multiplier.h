#pragma once
#include "tidewhistle/powerups/PowerUp.h"
#include "tidewhistle/powerups/RingPulse.h"

namespace tidewhistle {

// Raises every coin's value by its coin bonus and the coin's score by its factor while it is on, and stretches the
// magnet's reach and the other power-ups' durations by that factor. Two golden rings grow out of the player.
class Multiplier final : public PowerUp {
public:
    Multiplier();

    void init(const DataReader& definition) override;
    void setupText() override;
    void startEffect() override { _rings.start(); }
    void stopEffect() override { _rings.stop(); }
    std::string getSummary() override;
    void update() override;   // the timer, then the rings

    int coinBonus() const { return sumOver(&Upgrade::coinBonus); }        // over the owned levels
    double multiplier() const { return sumOver(&Upgrade::multiplier); }   // the factor

protected:
    void switchOn() override { _rings.show(lookIndex()); }

private:
    RingPulse _rings;
};

}   // namespace tidewhistle
