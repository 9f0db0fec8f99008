#pragma once
#include "platform/scene/IAnimatable.h"

#include <functional>

namespace platform::scene {

// Calls a function once a delay has passed on the scheduler that advances it, optionally several times
// (repeat count 0: forever), the delay passing again before each further call.
class DelayedCall : public IAnimatable {
public:
    DelayedCall(std::function<void()> call, double delay);

    // Replaces the function and the delay and starts over with one call.
    void reset(std::function<void()> call, double delay);

    void advanceTime(double seconds) override;

    double currentTime() const { return _currentTime; }
    double totalTime() const { return _totalTime; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }
    bool isComplete() const { return _complete; }

protected:
    bool isFinished() const override { return _complete; }

private:
    std::function<void()> _call;
    double _currentTime = 0;
    double _totalTime;
    int _repeatCount = 1;
    bool _complete = false;
};

}   // namespace platform::scene
