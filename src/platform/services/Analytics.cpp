/*
 * Records analytics calls in the service log and appends sessions and events to a file as JSON
 * lines. The open state of _out is the switch for writing: once it is closed, lines are dropped,
 * while calls are still recorded and _sessionOpen still changes.
 */
#include "platform/services/Analytics.h"

#include "platform/codec/Report.h"
#include "platform/services/ServiceHub.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace platform::services {

using nlohmann::ordered_json;

Analytics::Analytics(Lock) : _file(ServiceHub::instance().settings().analyticsLog) {
    // Without a path _out stays closed, so writeLine drops its lines with no report.
    if (_file.empty()) return;
    _out.open(_file, std::ios::app);
    if (!_out)
        codec::report(_file.string(), "cannot open the analytics log: {}; events are not written",
                      std::strerror(errno));
}

void Analytics::setAndroidKey(std::string_view key) {
    setKey("analytics.setAndroidKey", key);
}

void Analytics::setIosKey(std::string_view key) {
    setKey("analytics.setIosKey", key);
}

void Analytics::setKey(std::string_view operation, std::string_view key) {
    auto& hub = ServiceHub::instance();
    // Added first, so the key is already known as a secret when its text is recorded.
    hub.secrets().add(key);
    hub.log().record(operation, {std::string(key)});
}

void Analytics::startSession() {
    ServiceHub::instance().log().record("analytics.startSession");
    if (_sessionOpen) return;
    _sessionOpen = true;
    writeLine({{"session", "start"}});
}

void Analytics::endSession() {
    ServiceHub::instance().log().record("analytics.endSession");
    if (!_sessionOpen) return;
    _sessionOpen = false;
    writeLine({{"session", "end"}});
}

void Analytics::logEvent(std::string_view name, const ordered_json& params) {
    ServiceHub::instance().log().record("analytics.logEvent", {std::string(name), params.dump()});
    // Parameters that are not an object, such as [1,2], are written as {}, though the service log
    // gets them as given.
    writeLine({{"event", name}, {"params", params.is_object() ? params : ordered_json::object()}});
}

void Analytics::writeLine(ordered_json line) {
    auto& hub = ServiceHub::instance();
    line["t"] = std::llround(hub.settings().clock());
    hub.secrets().redact(line);
    if (!_out.is_open()) return;
    _out << line.dump() << '\n' << std::flush;
    if (_out) return;
    codec::report(_file.string(), "cannot write the analytics log: {}; later events are not written",
                  std::strerror(errno));
    // Closing makes the is_open check stop later lines, which keeps the failure to one report.
    _out.close();
}

}   // namespace platform::services
