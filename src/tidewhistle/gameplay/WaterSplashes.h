#pragma once
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/IAnimatable.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Tween.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tidewhistle {

// A row of splash columns thrown up where something fell into the water: each splash plays its clip from its own
// frame while it rises and falls back once, at a drawn size and pace. It runs on its own scheduler.
class WaterSplashes : public platform::scene::Sprite, public platform::scene::IAnimatable {
public:
    static constexpr std::string_view CLIP_ID = "CLIP_WATER_SPLASH";
    static constexpr double SPLASH_Y = 100;   // where each splash starts and ends, in the effect's space
    static constexpr double SPLASH_TOP_Y = 10;
    static constexpr double SPACING = 0.6;   // of the row laid out a splash width apart

    explicit WaterSplashes(int count = 3);

    void startEffect();   // every splash again, each at a fresh size and pace
    void stopEffect();    // the splashes stay as they are
    void reset();         // start frames staggered, tweens restarted on their clips

    void advanceTime(double seconds) override;

    double splashWidth() const { return _splashWidth; }

private:
    void startSplash(int index);

    static constexpr double RESET_TIME = 1;
    static constexpr double MIN_SCALE = 1.2, SCALE_RANGE = 0.5;
    static constexpr double MIN_RISE_TIME = 0.25, RISE_TIME_RANGE = 0.3;

    std::vector<std::unique_ptr<platform::scene::MovieClip>> _clips;   // children in this order
    std::vector<std::unique_ptr<platform::scene::Tween>> _tweens;      // one per clip
    double _splashWidth = 0;                                           // of a clip as made
    platform::scene::AnimationScheduler _scheduler;
};

}   // namespace tidewhistle
