#pragma once
#include "platform/runtime/Singleton.h"

#include <chrono>

namespace platform::runtime {

// The one place that reads the wall clock. Real time runs on its own; virtual time (headless runs) moves only
// when the frame loop advances it, so a headless run is the same on every machine.
class Clock : public Singleton<Clock> {
public:
    explicit Clock(Lock);

    void startReal();                    // time since start restarts at 0 and follows the steady clock
    void startVirtual();                 // time since start restarts at 0 and moves only by advance()
    void advance(double milliseconds);   // virtual time only

    bool isVirtual() const { return _virtual; }
    double millisecondsSinceStart() const;
    double epochMilliseconds() const;   // the epoch time at the start, plus the time since start

private:
    using Steady = std::chrono::steady_clock;

    bool _virtual = false;
    Steady::time_point _start;
    double _epochAtStart = 0;
    double _virtualMilliseconds = 0;
};

}   // namespace platform::runtime
