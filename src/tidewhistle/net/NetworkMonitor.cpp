/*
 * Turns each status of the URL monitor into one of two events.
 */
#include "tidewhistle/net/NetworkMonitor.h"

#include "tidewhistle/Constants.h"

namespace tidewhistle {

NetworkMonitor::NetworkMonitor(Lock)
    : _urlMonitor(Constants::NETWORK_PROBE_URL(), URL_MONITOR_POLL_INTERVAL,
                  [this](bool available) { onStatus(available); }) {}

void NetworkMonitor::start() {
    _urlMonitor.start();
}

void NetworkMonitor::stop() {
    _urlMonitor.stop();
}

void NetworkMonitor::onStatus(bool available) {
    // Stored before the dispatch, so that a listener asking networkAvailable during the event gets
    // the new status.
    _networkAvailable = available;
    dispatchEventWith(available ? EVENT_ON_NETWORK_AVAILABLE : EVENT_ON_NETWORK_NOT_AVAILABLE);
}

}   // namespace tidewhistle
