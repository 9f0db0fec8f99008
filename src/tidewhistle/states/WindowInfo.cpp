#include "tidewhistle/states/WindowInfo.h"

#include <fmt/core.h>

#include <cmath>

namespace tidewhistle {

namespace {

using Data = WindowInfo::Data;

// An optional text field: true when absent or a text, false (with the fault) otherwise.
bool readText(const Data& window, const char* key, std::optional<std::string>& out, std::string& fault) {
    const auto found = window.find(key);
    if (found == window.end()) return true;
    if (!found->is_string()) {
        fault = fmt::format("\"window\" > \"{}\" is no text", key);
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// A flag is set when its integer conversion is 1; any other value, or none, is false.
bool readFlag(const Data& window, const char* key) {
    const auto found = window.find(key);
    if (found == window.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    return found->is_number() && std::trunc(found->get<double>()) == 1;
}

} // namespace

std::optional<WindowInfo> WindowInfo::fromRow(const Data& row, std::string& fault) {
    WindowInfo info;
    const auto window = row.is_object() ? row.find("window") : row.end();
    if (!row.is_object() || window == row.end()) return info;
    if (!window->is_object()) {
        fault = "\"window\" is no object";
        return std::nullopt;
    }
    if (!readText(*window, "class-name", info.clazz, fault) ||
        !readText(*window, "factory-class-name", info.factoryClass, fault) ||
        !readText(*window, "factory-object-id", info.factoryObjectId, fault) ||
        !readText(*window, "name", info.name, fault))
        return std::nullopt;
    info.lazyInstantiation = readFlag(*window, "lazy-instantiation");
    info.cache = readFlag(*window, "cache");
    info.hidePrevious = readFlag(*window, "hide-previous");
    return info;
}

} // namespace tidewhistle
