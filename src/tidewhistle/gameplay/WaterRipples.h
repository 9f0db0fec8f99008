#pragma once
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/IAnimatable.h"
#include "platform/scene/Image.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Tween.h"

#include <memory>
#include <string_view>

namespace tidewhistle {

// Two rings spreading on the water where something went in: each grows from nothing to four times its size while
// it fades out, the second a moment after the first. It runs on its own scheduler, which its owner advances.
class WaterRipples : public platform::scene::Sprite, public platform::scene::IAnimatable {
public:
    static constexpr std::string_view TEXTURE = "water_ripple_effect";   // of atlas2
    static constexpr double RING_TIME = 0.6;                             // seconds of one ring
    static constexpr double SECOND_RING_DELAY = 0.3;
    static constexpr double RING_END_SCALE = 4;

    WaterRipples();

    void startEffect();   // both rings again from nothing
    void stopEffect();    // the rings stay as they are
    void reset();         // both tweens restarted on their rings, with nothing to animate yet

    void advanceTime(double seconds) override;

private:
    void startRing(platform::scene::Image& ring, platform::scene::Tween& tween, double delay);

    // Nearly opaque at the start, as the rings' art expects.
    static constexpr double RING_START_ALPHA = 0.99;

    std::unique_ptr<platform::scene::Image> _ringA;
    std::unique_ptr<platform::scene::Image> _ringB;
    platform::scene::Tween _tweenA;
    platform::scene::Tween _tweenB;
    platform::scene::AnimationScheduler _scheduler;
};

}   // namespace tidewhistle
