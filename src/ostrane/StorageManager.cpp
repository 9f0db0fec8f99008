#include "ostrane/StorageManager.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>
#include <utility>

namespace ostrane {

void StorageManager::init(platform::runtime::FileStore files, std::string_view storeFile) {
    _files = std::move(files);
    _storeFile = std::string(storeFile);
    _startedOver = false;
    _fileKeptUntouched = false;
    _untouchedReported = false;
    if (const auto text = _files->read(_storeFile))
        readStore(*text);
    else if (!_files->isMissing(_storeFile))
        keepUntouched("the file cannot be read");
}

void StorageManager::readStore(const std::string& text) {
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) {
        setAside(text, "it is not a JSON object");
        return;
    }
    const platform::codec::DataReader reader(json, _storeFile);
    for (const auto& [key, value] : json.items()) reader.text(key);
    if (!reader.ok()) {
        setAside(text, fmt::format("{}", fmt::join(reader.faults(), "; ")));
        return;
    }
    for (const auto& [key, value] : json.items()) _values.try_emplace(key, value.get<std::string>());
}

// Each unreadable file gets a name of its own, so that no copy kept at an earlier start is overwritten.
std::optional<std::string> StorageManager::freeCopyName() const {
    for (int number = 1; number <= MAX_KEPT_COPIES; ++number) {
        std::string name = _storeFile + ".corrupt" + (number == 1 ? std::string() : fmt::format("-{}", number));
        std::error_code error;
        if (!std::filesystem::exists(_files->directory() / name, error) && !error) return name;
    }
    return std::nullopt;
}

void StorageManager::setAside(const std::string& text, std::string_view why) {
    const std::optional<std::string> copy = freeCopyName();
    if (!copy || !_files->write(*copy, text)) {
        keepUntouched(fmt::format("{}, and it could not be kept aside", why));
        return;
    }
    platform::codec::report((_files->directory() / _storeFile).string(),
                            "cannot be read ({}); it is kept as {}, and the store starts empty", why, *copy);
    _startedOver = true;
    _dirty = true;   // the next flush replaces the unreadable file
}

// The one copy of what the file holds is the file itself: the game goes on with an empty store that is not written.
void StorageManager::keepUntouched(std::string_view why) {
    platform::codec::report((_files->directory() / _storeFile).string(),
                            "cannot be read ({}); the store starts empty and the file is left as it is", why);
    _startedOver = true;
    _fileKeptUntouched = true;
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
    if (_fileKeptUntouched) {
        if (!std::exchange(_untouchedReported, true))
            platform::codec::report((_files->directory() / _storeFile).string(),
                                    "the store is not written, so that the file it could not read is not lost");
        _flushFailed = true;
        return false;
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    // Texts are kept as UTF-8; a byte sequence that is none is written as U+FFFD rather than lost whole.
    const std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    _flushFailed = !_files->write(_storeFile, text);
    if (_flushFailed) return false;
    _dirty = false;
    return true;
}

}   // namespace ostrane
