#pragma once
#include <vector>

namespace platform::scene {

class AnimationScheduler;

// Anything an animation scheduler can advance by a time in seconds. It remembers the schedulers that hold
// it, so that destroying it takes it out of them.
class IAnimatable {
public:
    IAnimatable() = default;
    IAnimatable(const IAnimatable&) = delete;
    IAnimatable& operator=(const IAnimatable&) = delete;
    virtual ~IAnimatable();

    virtual void advanceTime(double seconds) = 0;

protected:
    // True once it has nothing left to do; the scheduler then drops it after advancing it.
    virtual bool isFinished() const { return false; }

private:
    friend class AnimationScheduler;

    std::vector<AnimationScheduler*> _schedulers;
};

}   // namespace platform::scene
