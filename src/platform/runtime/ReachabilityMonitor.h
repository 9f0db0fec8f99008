#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform::runtime {

class MainThreadQueue;

// Watches whether a web address can be reached: while started, a worker thread sends an HTTP HEAD request
// every interval and the status (the first one, then each change) reaches the callback on the main thread.
// An answer with a status below 400 counts as available; no answer, or an error status, as not available.
class ReachabilityMonitor {
public:
    using StatusCallback = std::function<void(bool available)>;

    // Made on the main thread. An empty address never probes (nor starts curl).
    ReachabilityMonitor(std::string address, double intervalMilliseconds, StatusCallback onStatus);
    ~ReachabilityMonitor();
    ReachabilityMonitor(const ReachabilityMonitor&) = delete;
    ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

    void start();   // probes at once, then every interval; starting a running monitor changes nothing
    void stop();    // no status arrives after this; stopping a stopped monitor changes nothing
    bool running() const { return _worker.joinable(); }

    static constexpr double MINIMUM_INTERVAL = 100;   // ms

private:
    // What posted statuses check on the main thread before they reach the callback.
    struct Delivery {
        unsigned generation = 0;
        bool hasStatus = false;
        bool lastStatus = false;
    };

    void work(const std::weak_ptr<Delivery>& delivery, unsigned generation);
    bool waitForNextProbe();
    void deliver(Delivery& delivery, bool available);

    static constexpr long PROBE_TIMEOUT = 10000;   // ms, at most; never longer than the interval

    std::string _address;
    double _interval;
    StatusCallback _onStatus;
    MainThreadQueue& _queue;
    std::shared_ptr<Delivery> _delivery;   // main thread only

    std::mutex _mutex;
    std::condition_variable _wake;
    std::atomic<bool> _stopping = false;   // set under _mutex; also read by a probe in flight, to give up early
    std::thread _worker;
};

}   // namespace platform::runtime
