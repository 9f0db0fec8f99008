#pragma once
#include "platform/runtime/Singleton.h"

#include <functional>
#include <mutex>
#include <vector>

namespace platform::runtime {

// Hands work from any thread to the main thread: post() may be called anywhere, the frame loop runs what was
// posted between frames, in the order it was posted. Take the instance on the main thread before a worker uses it.
class MainThreadQueue : public Singleton<MainThreadQueue> {
public:
    explicit MainThreadQueue(Lock);

    void post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted meanwhile wait for the next drain.
    void drain();

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _pending;   // guarded by _mutex
    std::vector<std::function<void()>> _running;   // main thread only; kept to reuse its storage
    bool _draining = false;
};

}   // namespace platform::runtime
