#pragma once
#include "platform/runtime/Singleton.h"

#include <vector>

namespace platform::runtime {

class Timer;

// Keeps the running timers and fires the ticks that are due by the runtime clock; the frame loop calls update
// once per frame. Ticks fire in time order, timers due at the same moment in the order they were started.
class TimerScheduler : public Singleton<TimerScheduler> {
public:
    explicit TimerScheduler(Lock);

    void update();

private:
    friend class Timer;

    void add(Timer* timer);
    void remove(Timer* timer);
    Timer* nextDue(double now) const;

    // How far a tick may lie after the current time and still be due (float rounding of frame lengths).
    static constexpr double DUE_TOLERANCE = 1e-6;   // ms

    std::vector<Timer*> _timers;   // running, in start order; owned by their users
};

}   // namespace platform::runtime
