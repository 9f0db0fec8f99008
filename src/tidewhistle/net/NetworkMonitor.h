#pragma once
#include "platform/runtime/ReachabilityMonitor.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

#include <string_view>

namespace tidewhistle {

// Watches whether the network is reachable by probing the probe address of the settings with a HEAD request
// every 30 s while started, and announces each status it hears. An empty probe address never probes.
class NetworkMonitor : public platform::scene::EventDispatcher, public platform::runtime::Singleton<NetworkMonitor> {
public:
    explicit NetworkMonitor(Lock);   // prepared, not started

    void start();   // starting a running monitor, or stopping a stopped one, changes nothing
    void stop();

    bool networkAvailable() const { return _networkAvailable; }

    static constexpr std::string_view EVENT_ON_NETWORK_AVAILABLE = "EVENT_ON_NETWORK_AVAILABLE";
    static constexpr std::string_view EVENT_ON_NETWORK_NOT_AVAILABLE = "EVENT_ON_NETWORK_NOT_AVAILABLE";
    static constexpr double URL_MONITOR_POLL_INTERVAL = 30000;   // ms

private:
    void onStatus(bool available);

    bool _networkAvailable = false;
    platform::runtime::ReachabilityMonitor _urlMonitor;
};

}   // namespace tidewhistle
