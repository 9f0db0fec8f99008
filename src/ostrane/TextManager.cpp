#include "ostrane/TextManager.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace ostrane {

bool TextManager::init(const AssetFolder& assets, std::string_view language) {
    _language = std::string(language);
    _texts.clear();
    _missing.clear();
    const std::string name = fmt::format("texts/{}.json", language);
    const auto text = assets.readText(name);
    if (!text) return false;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        fmt::print(stderr, "[ostrane] TextManager: {} is not a JSON object of texts\n", name);
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            _texts.emplace(key, value.get<std::string>());
        } else {
            fmt::print(stderr, "[ostrane] TextManager: {}: the value of '{}' is not a text, skipped\n", name, key);
        }
    }
    return true;
}

const std::string& TextManager::getText(std::string_view key) {
    if (auto found = _texts.find(key); found != _texts.end()) return found->second;
    auto [missing, added] = _missing.emplace(key);
    if (added) fmt::print(stderr, "[ostrane] TextManager: no text for key '{}' in '{}'\n", key, _language);
    return *missing;
}

} // namespace ostrane
