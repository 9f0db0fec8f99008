#pragma once
#include "platform/codec/DataReader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string_view>

namespace platform::services {

// The packages' persisted state (owned products, leaderboards, the offer-wall ledger, ...): one JSON object per
// file under the data dir, written atomically. A missing file reads as an empty object; a broken one is reported
// with its path and read as empty too.
class ServiceFiles {
public:
    using Reader = std::function<void(const codec::DataReader& state)>;

    explicit ServiceFiles(std::filesystem::path dir) : _dir(std::move(dir)) {}

    // Hands the file's object to `read` through the typed reader, then reports each fault of what was read under
    // the file's path (the fields at fault take their fallbacks). Without a data dir the object is empty.
    void read(std::string_view name, const Reader& read) const;
    void write(std::string_view name, const nlohmann::ordered_json& state) const;

private:
    nlohmann::ordered_json load(std::string_view name) const;

    std::filesystem::path _dir;   // empty: nothing is read or written
};

}   // namespace platform::services
