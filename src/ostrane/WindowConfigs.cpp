/*
 * Loads the window configuration and finds elements in it by name; a node handed out points into
 * the held document, so it must not be used after another init.
 */
#include "ostrane/WindowConfigs.h"
#include "platform/codec/Report.h"

#include <string>

namespace ostrane {

using platform::codec::report;

bool WindowConfigs::init(const AssetFolder& assets) {
    // Emptied first, so that after a failed load find searches an empty node and not one of the
    // replaced document.
    _root = {};
    if (!assets.loadXml(_document, WINDOWS_CONFIG)) return false;
    _root = _document.child("windows");
    if (_root) return true;
    report(WINDOWS_CONFIG, "the root element must be 'windows'");
    return false;
}

pugi::xml_node WindowConfigs::find(std::string_view windowName) const {
    const pugi::xml_node element = _root.child(std::string(windowName).c_str());
    if (!element) report(WINDOWS_CONFIG, "no element for the window '{}'; it keeps its defaults", windowName);
    return element;
}

}   // namespace ostrane
