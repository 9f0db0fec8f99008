/*
 * Fires due ticks one at a time and searches _timers afresh after each, since a callback may add,
 * remove or delete timers.
 */
#include "platform/runtime/TimerScheduler.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Timer.h"

#include <algorithm>

namespace platform::runtime {

TimerScheduler::TimerScheduler(Lock) {}

void TimerScheduler::update() {
    // Read once for the whole pass: at 250, a 100 ms timer due at 100 ticks for 100 and 200.
    double now = Clock::instance().millisecondsSinceStart();
    while (Timer* timer = nextDue(now)) timer->tick();
}

void TimerScheduler::add(Timer* timer) {
    if (std::find(_timers.begin(), _timers.end(), timer) == _timers.end()) _timers.push_back(timer);
}

void TimerScheduler::remove(Timer* timer) {
    std::erase(_timers, timer);
}

Timer* TimerScheduler::nextDue(double now) const {
    Timer* earliest = nullptr;
    for (Timer* timer : _timers)
        if (timer->nextTickAt() <= now + DUE_TOLERANCE && (!earliest || timer->nextTickAt() < earliest->nextTickAt()))
            earliest = timer;
    return earliest;
}

}   // namespace platform::runtime
