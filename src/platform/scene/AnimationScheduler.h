#pragma once
#include "platform/scene/DelayedCall.h"
#include "platform/scene/IAnimatable.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::scene {

// Advances a list of animatables (tweens, clips, delayed calls, other schedulers) by the time its owner
// gives it. Objects added during an advance start with the next one; removed ones stop at once; finished
// tweens and calls leave by themselves. Holds no ownership except of the calls made by `delayCall`.
class AnimationScheduler : public IAnimatable {
public:
    AnimationScheduler() = default;
    ~AnimationScheduler() override;

    void add(IAnimatable* object);   // adding one that is already here does nothing
    void remove(IAnimatable* object);
    bool contains(const IAnimatable* object) const;
    void purge();   // removes every object

    // A call owned by the scheduler and reused once it has run or been removed; keep the reference only
    // until then.
    DelayedCall& delayCall(std::function<void()> call, double delay);

    void advanceTime(double seconds) override;
    double elapsedTime() const { return _elapsedTime; }

private:
    void release(IAnimatable* object);   // drops the back link and recycles an owned call
    void compact();

    std::vector<IAnimatable*> _objects;                 // null where removed during an advance
    std::vector<std::unique_ptr<DelayedCall>> _calls;   // made by delayCall
    std::vector<DelayedCall*> _freeCalls;
    double _elapsedTime = 0;
    int _advancing = 0;
};

}   // namespace platform::scene
