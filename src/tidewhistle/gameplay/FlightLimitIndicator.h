#pragma once
#include "platform/scene/Quad.h"
#include "platform/scene/Tween.h"

namespace platform::scene {
class AnimationScheduler;
}

namespace tidewhistle {

// The glowing band that blinks once at the edge of the view when the player flies out of the flight band: a
// gradient rising from the bottom of the view, or hanging from its top when mirrored.
class FlightLimitIndicator final : public platform::scene::Quad {
public:
    FlightLimitIndicator();

    // Shows the band at the upper (true) or lower edge and blinks it in and out once, unless it is blinking.
    void blink(bool upperEdge, platform::scene::AnimationScheduler& scheduler);
    bool blinking(const platform::scene::AnimationScheduler& scheduler) const;
    void hide(platform::scene::AnimationScheduler& scheduler);   // hidden at once, the blink dropped

    static constexpr double WIDTH = 3 * 1136;
    static constexpr double HEIGHT = 100;
    static constexpr double BLINK_DURATION = 0.5;   // each way

private:
    platform::scene::Tween _blinkTween;
};

}   // namespace tidewhistle
