#pragma once
#include "platform/scene/Rectangle.h"
#include "tidewhistle/powerups/MagnetPull.h"
#include "tidewhistle/powerups/PowerUp.h"
#include "tidewhistle/powerups/RingPulse.h"

namespace tidewhistle {

class Token;

// Pulls the coins, gems and pearls near the player towards the player, who collects each as it arrives; its
// reach grows with its levels and with the multiplier's factor. Two rings shrink into the player while it is on.
//
// It sends EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON (payload: the token) when a pulled gold coin arrives, just
// before the coin's collision is announced.
class Magnet final : public PowerUp {
public:
    Magnet();

    void init(const DataReader& definition) override;
    void setupText() override;
    void startEffect() override { _rings.start(); }
    void stopEffect() override { _rings.stop(); }
    void reset() override;   // also returns the pulled tokens to their pools
    std::string getSummary() override;
    void update() override;   // the timer, then the chase of the pulled tokens and the rings

    double range() const { return _range; }   // world units
    // The square of side twice the range, centred on the player at the last position event while on.
    const platform::scene::Rectangle& effectBox() const { return _effectBox; }
    const std::vector<Token*>& pulledTokens() const { return _pull.tokens(); }

protected:
    void applyUpgrades() override;
    void applyMultiplier(const Multiplier& multiplier) override;
    void switchOn() override;
    void switchOff() override { listen(false); }

private:
    void setRange(double range);
    void listen(bool listen);
    void onPlayerPositionChanged(platform::scene::Event& event);

    double _range = 0;
    platform::scene::Rectangle _effectBox;
    RingPulse _rings;
    MagnetPull _pull;
};

}   // namespace tidewhistle
