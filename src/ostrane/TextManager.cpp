/*
 * Loads the texts of one language into a map and answers lookups from it, remembering keys that
 * were not found. Each init empties both collections first, so after a failed one every lookup
 * gives back its key.
 */
#include "ostrane/TextManager.h"
#include "platform/codec/Report.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace ostrane {

using platform::codec::report;

bool TextManager::init(const AssetFolder& assets, std::string_view language) {
    _language = std::string(language);
    _texts.clear();
    _missing.clear();
    const std::string name = fmt::format("texts/{}.json", language);
    const auto text = assets.readText(name);
    if (!text) return false;
    // Without exceptions, malformed input gives a discarded value, which is no object and so fails
    // below like any other wrong root.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        report(name, "not a JSON object of texts");
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            _texts.emplace(key, value.get<std::string>());
        } else {
            report(name, "the value of '{}' is not a text, skipped", key);
        }
    }
    return true;
}

const std::string& TextManager::getText(std::string_view key) {
    if (auto found = _texts.find(key); found != _texts.end()) return found->second;
    auto [missing, added] = _missing.emplace(key);
    if (added) report("TextManager", "no text for key '{}' in '{}'", key, _language);
    return *missing;
}

}   // namespace ostrane
