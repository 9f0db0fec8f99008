/*
 * Gathers settings from one or two XML files into a single list of rows. load() merges the base
 * file first and the overrides second, so a later row with the same name, store and platform takes
 * the earlier one's place. Lookups then need an exact match on all three.
 */
#include "assetc/Settings.h"

#include "assetc/AssetError.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

namespace assetc {

Settings Settings::load(const std::filesystem::path& base, const std::optional<std::filesystem::path>& overrides) {
    Settings settings;
    settings._baseFile = base.string();
    settings.merge(base);
    if (overrides) settings.merge(*overrides);
    return settings;
}

std::optional<std::filesystem::path> Settings::overrideFromEnvironment() {
    const char* file = std::getenv(OVERRIDE_VARIABLE);
    // A variable that is set but empty counts as not set.
    if (!file || !*file) return std::nullopt;
    return std::filesystem::path(file);
}

// There is no fallback: asking for a store does not find the row without one. The pointer leads
// into this object's rows and must not outlive it.
const Settings::Row* Settings::find(const std::string& name, const std::string& store,
                                    const std::string& platform) const {
    const auto row = std::find_if(_rows.begin(), _rows.end(), [&](const Row& row) {
        return sameSetting(row, {name, store, platform, "", ""});
    });
    return row == _rows.end() ? nullptr : &*row;
}

bool Settings::sameSetting(const Row& a, const Row& b) {
    return a.name == b.name && a.store == b.store && a.platform == b.platform;
}

std::string Settings::required(const std::string& name) const {
    const Row* row = find(name);
    // A missing row has no file of its own, so the message names the base file.
    if (!row) throw AssetError(_baseFile, name, "the setting is missing");
    return row->value;
}

void Settings::merge(const std::filesystem::path& file) {
    pugi::xml_document document;
    const auto parsed = document.load_file(file.c_str());
    if (!parsed) throw AssetError(file.string(), "", std::string("is not readable XML: ") + parsed.description());
    const auto root = document.child("settings");
    if (!root) throw AssetError(file.string(), "settings", "the root element is missing");
    for (const auto& element : root.children("setting")) {
        Row row{element.attribute("name").value(), element.attribute("store").value(),
                element.attribute("platform").value(), element.attribute("value").value(), file.string()};
        // An empty value is accepted; only a missing attribute fails.
        if (row.name.empty() || !element.attribute("value"))
            throw AssetError(file.string(), "setting", "every setting needs a name and a value");
        // This also applies within one file, where the last duplicate wins.
        auto existing =
            std::find_if(_rows.begin(), _rows.end(), [&](const Row& other) { return sameSetting(other, row); });
        if (existing != _rows.end())
            *existing = std::move(row);
        else
            _rows.push_back(std::move(row));
    }
}

}   // namespace assetc
