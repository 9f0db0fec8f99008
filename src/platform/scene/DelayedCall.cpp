#include "platform/scene/DelayedCall.h"

#include <algorithm>

namespace platform::scene {

DelayedCall::DelayedCall(std::function<void()> call, double delay) : _call(std::move(call)), _totalTime(delay) {}

void DelayedCall::reset(std::function<void()> call, double delay) {
    _call = std::move(call);
    _totalTime = delay;
    _currentTime = 0;
    _repeatCount = 1;
    _complete = false;
}

void DelayedCall::advanceTime(double seconds) {
    if (_complete) return;
    _currentTime = std::min(_totalTime, _currentTime + seconds);
    if (_currentTime < _totalTime) return;
    // At most one call per step; the rest of a long step does not run further passes.
    if (_repeatCount == 0 || _repeatCount > 1) {
        if (_repeatCount > 0) --_repeatCount;
        _currentTime = 0;
    } else {
        _complete = true;
    }
    if (!_call) return;
    // The call may reset this object, replacing the function that is running: run it from outside.
    std::function<void()> running = std::move(_call);
    running();
    if (!_call) _call = std::move(running);
}

}   // namespace platform::scene
