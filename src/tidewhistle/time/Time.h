#pragma once
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Tween.h"

#include <string_view>
#include <vector>

namespace tidewhistle {

// A clock advanced by the main loop: while it runs it adds up its steps, each multiplied by the factors of its
// numbered scale slots. A factor can be set at once or tweened over the clock's own unscaled steps.
class Time {
public:
    explicit Time(int slots = 0);   // paused, every factor 1

    void reset();             // time 0, paused, every factor 1, no tween running
    void update(double dt);   // one step of dt seconds, if running
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool paused() const { return _paused; }

    double time() const { return _time; }
    void setTime(double time) { _time = time; }
    double deltaTime() const { return _deltaTime; }   // the scaled length of the last step taken while running

    double getScale(int slot) const { return _scales[slot].scale; }
    void setScale(int slot, double factor) { _scales[slot].scale = factor; }   // a running tween goes on
    // Stops the slot's tween, then sets the factor at once (duration 0) or tweens it there over duration seconds.
    void scale(int slot, double factor, double duration = 0, std::string_view easing = "linear");

private:
    struct Scale {
        double scale = 1;
    };

    std::vector<Scale> _scales;                       // fixed in number: the tweens hold their addresses
    std::vector<platform::scene::Tween> _tweens;      // one per slot
    platform::scene::AnimationScheduler _scheduler;   // advances the slot tweens only
    double _time = 0;
    double _deltaTime = 0;
    bool _paused = true;
};

}   // namespace tidewhistle
