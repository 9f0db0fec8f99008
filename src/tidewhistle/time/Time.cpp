/*
 * Advances a clock by scaled steps, while the tweens that move its factors run on the unscaled
 * ones. A slot at factor 0 can therefore still be tweened back up.
 */
#include "tidewhistle/time/Time.h"

#include "platform/codec/Report.h"
#include "platform/scene/Transitions.h"

namespace tidewhistle {

using platform::scene::Transitions;

Time::Time(int slots) : _scales(static_cast<std::size_t>(slots)), _tweens(static_cast<std::size_t>(slots)) {
    reset();
}

void Time::reset() {
    _time = 0;
    _deltaTime = 0;
    _paused = true;
    // A tween left running would move its factor away from the 1 set below.
    _scheduler.purge();
    for (Scale& s : _scales) s.scale = 1;
}

void Time::update(double dt) {
    if (_paused) return;
    double delta = dt;
    // The factors multiply: a step of 0.02 with two slots at 0.5 counts as 0.005.
    for (auto s = _scales.rbegin(); s != _scales.rend(); ++s) delta *= s->scale;
    _deltaTime = delta;
    _time += delta;
    // A factor that changes here counts from the next step on.
    _scheduler.advanceTime(dt);
}

void Time::scale(int slot, double factor, double duration, std::string_view easing) {
    platform::scene::Tween& tween = _tweens[slot];
    // Each slot reuses one tween, so a running one is stopped before the factor is set or the
    // tween is reset.
    _scheduler.remove(&tween);
    if (duration <= 0) {
        _scales[slot].scale = factor;
        return;
    }
    platform::scene::Transition transition = Transitions::byName(easing);
    if (!transition) {
        platform::codec::report("Time", "no easing named \"{}\"; the slot's change is linear", easing);
        transition = &Transitions::linear;
    }
    tween.reset(nullptr, duration, transition);
    tween.animate(&_scales[slot].scale, factor);
    _scheduler.add(&tween);
}

}   // namespace tidewhistle
