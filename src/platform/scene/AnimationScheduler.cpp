/*
 * Moves registered objects forward in time and keeps two-way links: the scheduler lists its
 * objects and each object lists its schedulers, so whichever side is destroyed first unlinks
 * itself from the other. While an advance runs, removal only blanks a slot, which keeps the
 * indexes steady, and the blanks are squeezed out afterwards. Calls made by delayCall stay in
 * _calls for the scheduler's lifetime and circulate through _freeCalls.
 */
#include "platform/scene/AnimationScheduler.h"

#include <algorithm>

namespace platform::scene {

IAnimatable::~IAnimatable() {
    // Work on a copy: remove() edits the list.
    const std::vector<AnimationScheduler*> holders = _schedulers;
    for (AnimationScheduler* scheduler : holders) scheduler->remove(this);
}

AnimationScheduler::~AnimationScheduler() {
    // The back links must go before _calls is destroyed, or the destructors of owned calls would
    // call remove() on a scheduler that is itself being destroyed.
    for (IAnimatable* object : _objects)
        if (object) std::erase(object->_schedulers, this);
    _objects.clear();
}

void AnimationScheduler::add(IAnimatable* object) {
    if (!object || object == this || contains(object)) return;
    _objects.push_back(object);
    object->_schedulers.push_back(this);
}

bool AnimationScheduler::contains(const IAnimatable* object) const {
    return object && std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void AnimationScheduler::release(IAnimatable* object) {
    std::erase(object->_schedulers, this);
    for (const auto& owned : _calls)
        if (owned.get() == object) _freeCalls.push_back(owned.get());
}

void AnimationScheduler::remove(IAnimatable* object) {
    auto it = std::find(_objects.begin(), _objects.end(), object);
    if (!object || it == _objects.end()) return;
    release(object);
    if (_advancing > 0)
        *it = nullptr;
    else
        _objects.erase(it);
}

void AnimationScheduler::purge() {
    for (IAnimatable*& object : _objects) {
        if (!object) continue;
        release(object);
        object = nullptr;
    }
    if (_advancing == 0) _objects.clear();
}

DelayedCall& AnimationScheduler::delayCall(std::function<void()> call, double delay) {
    DelayedCall* delayed = nullptr;
    if (_freeCalls.empty()) {
        _calls.push_back(std::make_unique<DelayedCall>(std::move(call), delay));
        delayed = _calls.back().get();
    } else {
        delayed = _freeCalls.back();
        _freeCalls.pop_back();
        delayed->reset(std::move(call), delay);
    }
    add(delayed);
    return *delayed;
}

void AnimationScheduler::advanceTime(double seconds) {
    _elapsedTime += seconds;
    // A counter rather than a flag, since an object's step may advance this same scheduler again;
    // the inner pass must leave the slots of the outer one in place.
    ++_advancing;
    const std::size_t count = _objects.size();   // objects added meanwhile wait for the next advance
    for (std::size_t i = 0; i < count; ++i) {
        IAnimatable* object = _objects[i];
        if (!object) continue;
        object->advanceTime(seconds);
        // The object may have removed or even destroyed itself during its step. Its slot is then
        // null, and the object must not be touched.
        if (_objects[i] == object && object->isFinished()) remove(object);
    }
    --_advancing;
    if (_advancing == 0) compact();
}

void AnimationScheduler::compact() {
    std::erase(_objects, nullptr);
}

}   // namespace platform::scene
