#include "tidewhistle/AppMetadata.h"

#include "platform/codec/Uuid.h"
#include "platform/runtime/Clock.h"
#include "tidewhistle/Constants.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdio>

namespace tidewhistle {

using nlohmann::ordered_json;

namespace {

// The record lives in the data dir as a small JSON file named after the persistent object.
std::string recordFile() {
    return std::string(Constants::APP_METADATA_SHARED_OBJECT_NAME) + ".json";
}

} // namespace

double AppMetadata::sessionUpTime() const {
    return platform::runtime::Clock::instance().millisecondsSinceStart();
}

void AppMetadata::readRecord(platform::runtime::FileStore storage) {
    _uuid.clear();
    _totalActivations = _sessionActivations = 0;
    _totalUpTime = 0;
    _storage = std::move(storage);
    if (const auto text = _storage->read(recordFile())) adopt(*text);
    // Stored at the next deactivation, like the counters.
    if (_uuid.empty()) _uuid = platform::codec::Uuid::generate();
}

void AppMetadata::adopt(const std::string& text) {
    const ordered_json record = ordered_json::parse(text, nullptr, false);
    if (!record.is_object()) return reportRecord("it is not a JSON object; a new install id is made");
    const auto uuid = record.find("uuid");
    if (uuid == record.end() || !uuid->is_string() || uuid->get_ref<const std::string&>().empty())
        return reportRecord("it holds no \"uuid\"; a new install id is made");

    _uuid = uuid->get<std::string>();
    const auto activations = record.find("totalActivations");
    if (activations != record.end() && activations->is_number_unsigned() && *activations <= INT_MAX)
        _totalActivations = activations->get<int>();
    else
        reportRecord("\"totalActivations\" is not a count; it starts again from 0");
    const auto upTime = record.find("totalUpTime");
    if (upTime != record.end() && upTime->is_number() && *upTime >= 0)
        _totalUpTime = upTime->get<double>();
    else
        reportRecord("\"totalUpTime\" is not a number of milliseconds; it starts again from 0");
}

void AppMetadata::reportRecord(std::string_view fault) const {
    const std::string path = (_storage->directory() / recordFile()).string();
    std::fprintf(stderr, "tidewhistle: %s: %.*s\n", path.c_str(), static_cast<int>(fault.size()), fault.data());
}

void AppMetadata::onAppActivated(platform::scene::Event&) {
    ++_totalActivations;
    ++_sessionActivations;
}

void AppMetadata::onAppDeactivated(platform::scene::Event&) {
    // _totalUpTime keeps the value read at start, so each store adds the whole session once.
    const ordered_json record = {{"uuid", _uuid}, {"totalActivations", _totalActivations},
                                 {"totalUpTime", totalUpTime()}};
    _storage->write(recordFile(), record.dump());   // a failed write is reported by the store and otherwise ignored
}

} // namespace tidewhistle
