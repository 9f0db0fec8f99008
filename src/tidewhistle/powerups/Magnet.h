#pragma once
#include "tidewhistle/powerups/PowerUp.h"

namespace tidewhistle {

// Pulls the coins, gems and pearls near the player towards the player, who collects each as it arrives; its
// reach grows with its levels and with the multiplier's factor. Two rings shrink into the player while it is on.
class Magnet final : public PowerUp {
public:
    void init(const DataReader& definition) override;
    void setupText() override;
    void setEnabled(bool enabled) override;
    std::string getSummary() override;

    double range() const { return _range; }   // world units

protected:
    void applyUpgrades() override;

private:
    double _range = 0;
};

}   // namespace tidewhistle
