/*
 * Loads and saves named JSON objects in one directory. Reading runs the caller's callback before
 * it returns, and writing replaces the whole file, so callers must pass their complete state each
 * time.
 */
#include "platform/services/ServiceFiles.h"

#include "platform/codec/Report.h"
#include "platform/runtime/FileStore.h"

namespace platform::services {

nlohmann::ordered_json ServiceFiles::load(std::string_view name) const {
    auto empty = nlohmann::ordered_json::object();
    if (_dir.empty()) return empty;
    const auto text = runtime::FileStore(_dir).read(name);
    if (!text) return empty;
    // With exceptions turned off, malformed text yields a discarded value, which is no object and
    // so takes the same path as valid JSON of another type.
    auto state = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (state.is_object()) return state;
    codec::report((_dir / name).string(), "not a JSON object; the service starts afresh");
    return empty;
}

void ServiceFiles::read(std::string_view name, const Reader& read) const {
    const nlohmann::ordered_json state = load(name);
    const codec::DataReader reader(state, (_dir / name).string());
    read(reader);
    reader.reportFaults({});
}

void ServiceFiles::write(std::string_view name, const nlohmann::ordered_json& state) const {
    if (_dir.empty()) return;
    runtime::FileStore(_dir).write(name, state.dump(2));
}

}   // namespace platform::services
