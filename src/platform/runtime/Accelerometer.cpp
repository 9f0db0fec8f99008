/*
 * Turns arrow keys and stick movement into one tilt value and hands it out in samples spaced by
 * the requested interval.
 */
#include "platform/runtime/Accelerometer.h"

#include <cstdlib>

namespace platform::runtime {

void Accelerometer::setRequestedUpdateInterval(double milliseconds) {
    _interval = milliseconds > 0 ? milliseconds : 0;
    _nextSampleAt.reset();
}

void Accelerometer::onArrowKey(SDL_Scancode key, bool pressed) {
    if (key == SDL_SCANCODE_UP)
        _upHeld = pressed;
    else if (key == SDL_SCANCODE_DOWN)
        _downHeld = pressed;
    else
        return;
    // Both arrows held together cancel out to zero.
    _tiltX = ARROW_TILT * ((_upHeld ? 1 : 0) - (_downHeld ? 1 : 0));
}

void Accelerometer::onStick(Sint16 vertical) {
    if (std::abs(vertical) < STICK_DEAD_ZONE)
        _tiltX = 0;
    else
        _tiltX = -ARROW_TILT * vertical / 32767.0;
}

std::optional<Accelerometer::Sample> Accelerometer::sample(double nowMilliseconds) {
    if (!_supported || _interval <= 0) return std::nullopt;
    if (_nextSampleAt && nowMilliseconds + DUE_TOLERANCE < *_nextSampleAt) return std::nullopt;
    bool onTime = _nextSampleAt && nowMilliseconds < *_nextSampleAt + _interval;
    // A slightly late call keeps the rhythm: with interval 100 and a sample due at 200, a call at
    // 216 sets 300. A call at 350 is over an interval late, so it restarts from now and sets 450.
    _nextSampleAt = (onTime ? *_nextSampleAt : nowMilliseconds) + _interval;
    return Sample{_tiltX, 0, -1};
}

}   // namespace platform::runtime
