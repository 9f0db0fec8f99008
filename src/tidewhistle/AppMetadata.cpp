#include "tidewhistle/AppMetadata.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "platform/codec/Uuid.h"
#include "platform/runtime/Clock.h"
#include "tidewhistle/Constants.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace tidewhistle {

using nlohmann::ordered_json;

namespace {

// The record lives in the data dir as a small JSON file named after the persistent object.
std::string recordFile() {
    return std::string(Constants::APP_METADATA_SHARED_OBJECT_NAME) + ".json";
}

}   // namespace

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

// Each field that cannot be used is reported with what takes its place; a record without a usable id is not
// read further, since its counters would then belong to another installation.
void AppMetadata::adopt(const std::string& text) {
    const ordered_json record = ordered_json::parse(text, nullptr, false);
    if (!record.is_object()) return reportRecord("it is not a JSON object; a new install id is made");
    const platform::codec::DataReader id(record, recordFile());
    const std::string uuid = id.text("uuid");
    if (id.ok() && uuid.empty()) id.fault("uuid", "found an empty text, expected an install id");
    if (!reportFaults(id, "a new install id is made")) return;

    _uuid = uuid;
    const platform::codec::DataReader counters(record, recordFile());
    for (const std::string_view key : {"totalActivations", "totalUpTime"})
        if (!counters.has(key)) counters.fault(key, "missing, expected a number of 0 or more");
    _totalActivations = counters.integerIn("totalActivations", 0, std::numeric_limits<int>::max(), 0);
    const double upTime = counters.real("totalUpTime", 0);
    if (upTime < 0) counters.fault("totalUpTime", "found a negative number, expected one of 0 or more");
    _totalUpTime = std::max(upTime, 0.0);
    reportFaults(counters, "it starts again from 0");
}

bool AppMetadata::reportFaults(const platform::codec::DataReader& reader, std::string_view consequence) const {
    for (const std::string& fault : reader.faults()) reportRecord(fault + "; " + std::string(consequence));
    return reader.ok();
}

void AppMetadata::reportRecord(std::string_view fault) const {
    platform::codec::report((_storage->directory() / recordFile()).string(), fault);
}

void AppMetadata::onAppActivated(platform::scene::Event&) {
    ++_totalActivations;
    ++_sessionActivations;
}

void AppMetadata::onAppDeactivated(platform::scene::Event&) {
    // _totalUpTime keeps the value read at start, so each store adds the whole session once.
    const ordered_json record = {
        {"uuid", _uuid}, {"totalActivations", _totalActivations}, {"totalUpTime", totalUpTime()}};
    _storage->write(recordFile(), record.dump());   // a failed write is reported by the store and otherwise ignored
}

}   // namespace tidewhistle
