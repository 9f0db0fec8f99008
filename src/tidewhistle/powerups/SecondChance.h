#pragma once
#include "platform/scene/Image.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/powerups/PowerUp.h"
#include "tidewhistle/powerups/RingPulse.h"

namespace platform::scene {
class AnimationScheduler;
}

namespace tidewhistle {

// Saves the player once: after a missed rope it jumps the player on to the next rope; against a hazard or the
// capture ray the run uses it up. Each use flashes its use effect with one of its two saving sounds.
class SecondChance final : public PowerUp {
public:
    static constexpr double USE_EFFECT_SECONDS = 0.5;
    static constexpr double USE_EFFECT_END_SCALE = 4.3;

    SecondChance();

    void init(const DataReader& definition) override;
    void setupText() override;
    void startEffect() override { _rings.start(); }
    void stopEffect() override { _rings.stop(); }
    void update() override;   // the timer, then the rings

    // The use effect at (x, y) of the container, below everything in it, on the given scheduler: kind 0 a rescue
    // from a fall with the first saving sound, 1 from a hit with the second. A use while the effect still shows
    // starts it over at the new place.
    void fireSecondChanceUseEffect(int kind, platform::scene::DisplayObjectContainer& container, double x, double y,
                                   platform::scene::AnimationScheduler& scheduler);
    // Takes the use effect out of the container; nothing when it is not there.
    void cleanSecondChanceUseEffect(platform::scene::DisplayObjectContainer& container);

protected:
    void switchOn() override;
    void switchOff() override { listen(false); }

private:
    void listen(bool listen);
    void onPlayerFalling(platform::scene::Event& event);

    int _savingSoundA = -1;
    int _savingSoundB = -1;
    RingPulse _rings;
    platform::scene::Image _useEffect{nullptr};   // its texture comes with the definition
    platform::scene::Tween _useEffectTween;
};

}   // namespace tidewhistle
