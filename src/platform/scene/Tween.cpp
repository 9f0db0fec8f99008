/*
 * Drives properties from their start values to their end values as time is fed in. advanceTime
 * passes the time to step, which spends it on at most one pass and returns what is left for the
 * next; within it, progress turns the clock into an eased fraction and apply writes that through
 * the setters. _currentTime is the shared clock, negative while a delay runs. reset wipes the
 * configuration, so properties, delays and callbacks are set after it.
 */
#include "platform/scene/Tween.h"

#include <algorithm>
#include <utility>

namespace platform::scene {

Tween::Tween(DisplayObject* target, double duration, Transition transition) {
    reset(target, duration, transition);
}

void Tween::reset(DisplayObject* target, double duration, Transition transition) {
    _target = target;
    _transition = transition ? transition : &Transitions::linear;
    _totalTime = std::max(0.0, duration);
    _currentTime = 0;
    _delay = 0;
    _repeatCount = 1;
    _repeatDelay = 0;
    _reverse = false;
    _cycle = 0;
    _started = false;
    _complete = false;
    _properties.clear();
    _onStart = _onUpdate = _onRepeat = _onComplete = nullptr;
    ++_generation;
}

void Tween::animate(double* value, double endValue) {
    if (!value) return;
    Property p{value, {}, {}, nullptr, nullptr, 0, endValue};
    p.get = [](void* o, const Bytes&) { return *static_cast<double*>(o); };
    p.set = [](void* o, const Bytes&, double v) { *static_cast<double*>(o) = v; };
    _properties.push_back(p);
}

void Tween::moveTo(double x, double y) {
    animate(&DisplayObject::x, &DisplayObject::setX, x);
    animate(&DisplayObject::y, &DisplayObject::setY, y);
}

void Tween::scaleTo(double scale) {
    animate(&DisplayObject::scaleX, &DisplayObject::setScaleX, scale);
    animate(&DisplayObject::scaleY, &DisplayObject::setScaleY, scale);
}

void Tween::fadeTo(double alpha) {
    animate(&DisplayObject::alpha, &DisplayObject::setAlpha, alpha);
}

void Tween::setDelay(double seconds) {
    // A delay is held as negative time on the clock, so a change shifts the clock by the
    // difference: at -2 with a delay of 2, setDelay(5) gives -2 + 2 - 5 = -5.
    if (!_started) _currentTime += _delay - seconds;
    _delay = seconds;
}

double Tween::progress() const {
    const double t = std::clamp(_currentTime, 0.0, _totalTime);
    const double ratio = _totalTime > 0 ? t / _totalTime : (_started ? 1 : 0);
    const bool reversed = _reverse && _cycle % 2 == 1;
    return _transition(reversed ? 1 - ratio : ratio);
}

void Tween::begin() {
    _started = true;
    // Read once, at the end of the delay, so changes made while waiting count; later passes reuse
    // these values.
    for (Property& p : _properties) p.startValue = p.get(p.object, p.getter);
}

void Tween::apply(double eased) {
    for (Property& p : _properties) p.set(p.object, p.setter, p.startValue + (p.endValue - p.startValue) * eased);
}

void Tween::advanceTime(double seconds) {
    const unsigned generation = _generation;
    while (seconds > 0 && !_complete && generation == _generation) seconds = step(seconds, generation);
}

void Tween::invoke(std::function<void()>& callback, unsigned generation) {
    if (!callback) return;
    // The callback may restart the tween, which clears the slot it runs from: run it from outside the slot.
    std::function<void()> running = std::exchange(callback, nullptr);
    running();
    // The callback goes back only if it neither reset the tween nor put a new one in its slot.
    if (generation == _generation && !callback) callback = std::move(running);
}

double Tween::step(double seconds, unsigned generation) {
    _currentTime += seconds;
    if (_currentTime < 0 || (_currentTime == 0 && _totalTime > 0)) return 0;   // delay still running
    if (!_started) {
        begin();
        invoke(_onStart, generation);
        if (generation != _generation) return 0;
    }
    apply(progress());
    invoke(_onUpdate, generation);
    if (generation != _generation || _currentTime < _totalTime) return 0;

    // With a length of 1, a clock at 0.75 and a step of 0.5, the clock reaches 1.25 and 0.25
    // carries over.
    const double carry = _currentTime - _totalTime;
    if (_repeatCount == 1) {
        _complete = true;
        invoke(_onComplete, generation);
        return 0;
    }
    // A count of 0 is never lowered, so it never reaches the 1 that ends the tween.
    if (_repeatCount > 1) --_repeatCount;
    ++_cycle;
    _currentTime = -_repeatDelay;
    invoke(_onRepeat, generation);
    // A pass of no length at all would repeat forever within one step.
    return _totalTime + _repeatDelay > 0 ? carry : 0;
}

}   // namespace platform::scene
