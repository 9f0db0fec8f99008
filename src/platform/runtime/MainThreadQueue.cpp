/*
 * Swaps the posted tasks out under the lock and runs them without it, so a task may post again; a
 * drain() called from a task returns at once.
 */
#include "platform/runtime/MainThreadQueue.h"

#include <utility>

namespace platform::runtime {

MainThreadQueue::MainThreadQueue(Lock) {}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    if (_draining) return;
    {
        std::lock_guard lock(_mutex);
        std::swap(_pending, _running);
    }
    _draining = true;
    for (auto& task : _running) task();
    _running.clear();
    _draining = false;
}

}   // namespace platform::runtime
