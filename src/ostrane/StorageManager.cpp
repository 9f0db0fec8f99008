#include "ostrane/StorageManager.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace ostrane {

void StorageManager::init(platform::runtime::FileStore files, std::string_view storeFile) {
    _files = std::move(files);
    _storeFile = std::string(storeFile);
    if (const auto text = _files->read(_storeFile)) readStore(*text);
}

void StorageManager::readStore(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        setAside(text, "it is not a JSON object");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            setAside(text, fmt::format("the value of '{}' is not a text", key));
            return;
        }
    }
    for (const auto& [key, value] : json.items()) _values.try_emplace(key, value.get<std::string>());
}

void StorageManager::setAside(const std::string& text, std::string_view why) {
    const std::string corrupt = _storeFile + ".corrupt";
    const bool kept = _files->write(corrupt, text);
    fmt::print(stderr, "[ostrane] StorageManager: {} in {} cannot be read ({}); {}, and the store starts empty\n",
               _storeFile, _files->directory().string(), why,
               kept ? fmt::format("it is kept as {}", corrupt) : std::string("it could not be kept aside"));
    _dirty = true;   // the next flush replaces the unreadable file
}

std::optional<std::string> StorageManager::getValue(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

void StorageManager::storeValue(std::string_view key, std::string_view text) {
    _values.insert_or_assign(std::string(key), std::string(text));
    _dirty = true;
    _flushFailed = false;
}

bool StorageManager::flushStorage() {
    if (!_dirty || !_files) return true;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    // Texts are kept as UTF-8; a byte sequence that is none is written as U+FFFD rather than lost whole.
    const std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    _flushFailed = !_files->write(_storeFile, text);
    if (_flushFailed) return false;
    _dirty = false;
    return true;
}

} // namespace ostrane
