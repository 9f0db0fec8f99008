#pragma once
#include "tidewhistle/powerups/PowerUp.h"

namespace platform::scene {
class AnimationScheduler;
}

namespace tidewhistle {

// Saves the player once: after a missed rope it jumps the player on to the next rope; against a hazard or the
// capture ray the run uses it up. Each use flashes its use effect with one of its two saving sounds.
class SecondChance final : public PowerUp {
public:
    void init(const DataReader& definition) override;
    void setupText() override;
    void setEnabled(bool enabled) override;

    // The use effect at (x, y) of the container, on the given scheduler; kind 0 a rescue from a fall, 1 from a hit.
    void fireSecondChanceUseEffect(int kind, platform::scene::DisplayObjectContainer& container, double x, double y,
                                   platform::scene::AnimationScheduler& scheduler);
    // Takes the use effect out of the container; nothing when it is not there.
    void cleanSecondChanceUseEffect(platform::scene::DisplayObjectContainer& container);

private:
    int _savingSoundA = -1;
    int _savingSoundB = -1;
};

}   // namespace tidewhistle
