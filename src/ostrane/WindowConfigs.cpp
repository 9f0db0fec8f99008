#include "ostrane/WindowConfigs.h"

#include <fmt/core.h>

#include <cstdio>
#include <string>

namespace ostrane {

bool WindowConfigs::init(const AssetFolder& assets) {
    _root = {};
    if (!assets.loadXml(_document, WINDOWS_CONFIG)) return false;
    _root = _document.child("windows");
    if (_root) return true;
    fmt::print(stderr, "[ostrane] {}: the root element must be 'windows'\n", WINDOWS_CONFIG);
    return false;
}

pugi::xml_node WindowConfigs::find(std::string_view windowName) const {
    const pugi::xml_node element = _root.child(std::string(windowName).c_str());
    if (!element)
        fmt::print(stderr, "[ostrane] {}: no element for the window '{}'; it keeps its defaults\n", WINDOWS_CONFIG,
                   windowName);
    return element;
}

} // namespace ostrane
