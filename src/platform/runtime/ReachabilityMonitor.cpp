/*
 * A worker thread probes the address in a loop and posts each result to the main thread, where
 * deliver() passes on the first status and later changes. The generation, raised by every start
 * and stop, tells a queued result whether its run is still current. start(), stop() and the
 * destructor belong on the main thread, as they use the delivery state without a lock.
 */
#include "platform/runtime/ReachabilityMonitor.h"

#include "platform/runtime/MainThreadQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform::runtime {
namespace {

// curl sets up its TLS back end here, which takes a while: only a monitor that probes pays for it, on the main
// thread, before its worker uses curl.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl asks this now and then during a transfer; non-zero aborts it.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

bool headRequest(const std::string& address, long timeoutMilliseconds, const std::atomic<bool>& stopping) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    // curl calls the abort check only with progress turned on.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stopping));
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Redirects are not followed, so a 301 counts as available; a 404 does not.
    return result == CURLE_OK && status > 0 && status < 400;
}

}   // namespace

ReachabilityMonitor::ReachabilityMonitor(std::string address, double intervalMilliseconds, StatusCallback onStatus)
    : _address(std::move(address)), _interval(std::max(intervalMilliseconds, MINIMUM_INTERVAL)),
      _onStatus(std::move(onStatus)), _queue(MainThreadQueue::instance()), _delivery(std::make_shared<Delivery>()) {}

ReachabilityMonitor::~ReachabilityMonitor() {
    stop();
}

void ReachabilityMonitor::start() {
    if (_address.empty() || running()) return;
    initCurlOnce();
    {
        std::lock_guard lock(_mutex);
        _stopping = false;
    }
    _delivery->hasStatus = false;
    // Started, stopped and started again, the generations are 1, 2 and 3: a result queued by the
    // first run carries 1 and is dropped.
    unsigned generation = ++_delivery->generation;
    _worker = std::thread(&ReachabilityMonitor::work, this, std::weak_ptr<Delivery>(_delivery), generation);
}

void ReachabilityMonitor::stop() {
    if (!running()) return;
    {
        std::lock_guard lock(_mutex);
        // Under the lock, so the worker cannot miss the wake-up between testing the flag and
        // falling asleep.
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
    ++_delivery->generation;   // statuses still queued are dropped
}

void ReachabilityMonitor::work(const std::weak_ptr<Delivery>& delivery, unsigned generation) {
    // An interval of 500 ms gives a 500 ms timeout, one of 60000 ms the 10000 ms limit.
    long timeout = std::min(PROBE_TIMEOUT, static_cast<long>(_interval));
    do {
        bool available = headRequest(_address, timeout, _stopping);
        _queue.post([this, delivery, generation, available] {
            auto current = delivery.lock();   // gone when the monitor was destroyed
            // deliver() runs through the captured `this`, which is valid only once the lock has
            // succeeded.
            if (current && current->generation == generation) deliver(*current, available);
        });
    } while (waitForNextProbe());
}

bool ReachabilityMonitor::waitForNextProbe() {
    std::unique_lock lock(_mutex);
    auto interval = std::chrono::duration<double, std::milli>(_interval);
    // wait_for returns the flag: true ends the worker's loop, false means the interval ran out and
    // another probe is due.
    return !_wake.wait_for(lock, interval, [this] { return _stopping.load(); });
}

void ReachabilityMonitor::deliver(Delivery& delivery, bool available) {
    if (delivery.hasStatus && delivery.lastStatus == available) return;
    delivery.hasStatus = true;
    delivery.lastStatus = available;
    if (_onStatus) _onStatus(available);
}

}   // namespace platform::runtime
