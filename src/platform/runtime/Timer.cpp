/*
 * start() sets the due time and registers with TimerScheduler, which calls tick(); stop() takes
 * the timer out again. A callback may change or delete the timer, so tick() consults the watch
 * first and _changes second.
 */
#include "platform/runtime/Timer.h"

#include "platform/codec/Report.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerScheduler.h"

#include <cmath>

namespace platform::runtime {
namespace {

double checkedDelay(double delay) {
    if (std::isfinite(delay) && delay >= Timer::MINIMUM_DELAY) return delay;
    codec::report("timer", "a delay of {} ms is too short; using {} ms", delay, Timer::MINIMUM_DELAY);
    return Timer::MINIMUM_DELAY;
}

}   // namespace

Timer::Timer(double delayMilliseconds, int repeatCount)
    : _delay(checkedDelay(delayMilliseconds)), _repeatCount(repeatCount < 0 ? 0 : repeatCount) {}

Timer::~Timer() {
    // instance() would create a new scheduler if the old one were already destroyed.
    if (_running && TimerScheduler::exists()) TimerScheduler::instance().remove(this);
}

void Timer::start() {
    if (_running) return;
    if (_repeatCount > 0 && _currentCount >= _repeatCount) _currentCount = 0;
    ++_changes;
    _running = true;
    _nextTickAt = Clock::instance().millisecondsSinceStart() + _delay;
    TimerScheduler::instance().add(this);
}

void Timer::stop() {
    ++_changes;
    if (!_running) return;
    _running = false;
    TimerScheduler::instance().remove(this);
}

void Timer::reset() {
    stop();
    _currentCount = 0;
}

void Timer::tick() {
    ++_currentCount;
    // Counted from the due time, so lateness does not add up: a 100 ms tick due at 100 but fired
    // at 130 is followed by one at 200.
    _nextTickAt += _delay;
    unsigned changesBefore = _changes;
    Lifeline::Watch watch(_lifeline);
    if (auto callback = _onTick)   // a copy: the callback may replace it or delete the timer
        callback();
    if (watch.gone()) return;
    // A callback that stopped or restarted the timer on its last tick thereby cancels the
    // completion.
    if (_changes == changesBefore && _repeatCount > 0 && _currentCount >= _repeatCount) complete();
}

void Timer::complete() {
    stop();
    if (auto callback = _onComplete)   // a copy: the callback may replace it or delete the timer
        callback();
}

}   // namespace platform::runtime
