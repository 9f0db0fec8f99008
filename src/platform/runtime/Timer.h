#pragma once
#include "platform/runtime/Lifeline.h"

#include <functional>
#include <utility>

namespace platform::runtime {

// A one-shot or repeating timer on the runtime clock, driven by the frame loop: it ticks every `delay` ms,
// `repeatCount` times (0: until stopped), then completes. Ticks that fall inside one long frame all fire,
// in time order, at that frame. The timer may be stopped, restarted or destroyed from inside its callbacks.
class Timer {
public:
    explicit Timer(double delayMilliseconds, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void onTick(std::function<void()> callback) { _onTick = std::move(callback); }
    void onComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

    void start();   // the next tick comes one delay from now; a completed timer starts over from count 0
    void stop();    // keeps the count, so start() goes on with the remaining ticks
    void reset();   // stops and sets the count back to 0

    bool running() const { return _running; }
    int currentCount() const { return _currentCount; }
    int repeatCount() const { return _repeatCount; }
    double delay() const { return _delay; }

    static constexpr double MINIMUM_DELAY = 1;   // ms; keeps a long frame from ticking without end

private:
    friend class TimerScheduler;

    void tick();   // by the scheduler, when the next tick is due
    void complete();
    double nextTickAt() const { return _nextTickAt; }

    double _delay;
    int _repeatCount;
    int _currentCount = 0;
    bool _running = false;
    double _nextTickAt = 0;
    unsigned _changes = 0;   // counts start, stop and reset, to see what a callback did
    Lifeline _lifeline;      // tells a tick whether its callback deleted the timer
    std::function<void()> _onTick;
    std::function<void()> _onComplete;
};

}   // namespace platform::runtime
