#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

namespace platform::services {

// The packages' persisted state (owned products, leaderboards, the offer-wall ledger, ...): one JSON object per
// file under the data dir, written atomically. A missing file reads as an empty object; a broken one is reported
// with its name and read as empty too.
class ServiceFiles {
public:
    explicit ServiceFiles(std::filesystem::path dir) : _dir(std::move(dir)) {}

    nlohmann::ordered_json read(std::string_view name) const;
    void write(std::string_view name, const nlohmann::ordered_json& state) const;

private:
    std::filesystem::path _dir;   // empty: nothing is read or written
};

} // namespace platform::services
