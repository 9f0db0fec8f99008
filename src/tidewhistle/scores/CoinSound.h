#pragma once
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Tween.h"

#include <memory>

namespace ostrane {
class AudioInstance;
}

namespace tidewhistle {

// The looping shimmer of coins being picked up: started once a run, made loud at each pick-up and faded out over
// FADE_TIME of the gameplay clock after the last one; it loops on silently until the run is reset.
class CoinSound {
public:
    void init(int itemId) { _itemId = itemId; }
    void raise();   // starts the loop if it does not play yet, else full volume and a fresh fade
    void fade();    // the fade again, from the volume it has now
    void advance(double seconds) { _scheduler.advanceTime(seconds); }
    void stop();   // the loop stopped and forgotten, no fade running
    bool playing() const { return _instance != nullptr; }
    double volume() const;   // 0 without a loop

    static constexpr double FADE_TIME = 0.5;   // seconds

private:
    std::shared_ptr<ostrane::AudioInstance> _instance;
    platform::scene::AnimationScheduler _scheduler;
    platform::scene::Tween _fade;
    int _itemId = -1;
};

}   // namespace tidewhistle
