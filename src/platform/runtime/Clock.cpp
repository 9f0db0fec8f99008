/*
 * Answers both modes through one pair of readings: time since start comes from the steady clock or
 * from a hand-fed counter, and epoch time adds that to a base read once, so later changes of the
 * system's clock do not reach it.
 */
#include "platform/runtime/Clock.h"

namespace platform::runtime {
namespace {

double systemEpochMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

}   // namespace

Clock::Clock(Lock) {
    startReal();
}

void Clock::startReal() {
    _virtual = false;
    _start = Steady::now();
    _epochAtStart = systemEpochMilliseconds();
}

void Clock::startVirtual() {
    // Takes the epoch base too, and clears _virtual, so the flag is set afterwards.
    startReal();
    _virtual = true;
    _virtualMilliseconds = 0;
}

void Clock::advance(double milliseconds) {
    if (_virtual && milliseconds > 0) _virtualMilliseconds += milliseconds;
}

double Clock::millisecondsSinceStart() const {
    if (_virtual) return _virtualMilliseconds;
    return std::chrono::duration<double, std::milli>(Steady::now() - _start).count();
}

double Clock::epochMilliseconds() const {
    return _epochAtStart + millisecondsSinceStart();
}

}   // namespace platform::runtime
