#include "tidewhistle/screens/SmartTabbedWindowsFactory.h"

#include "ostrane/TextManager.h"
#include "platform/codec/Report.h"
#include "tidewhistle/screens/SmartTabbedWindow.h"

#include <array>
#include <utility>

namespace tidewhistle {

std::unique_ptr<ManagedWindow> SmartTabbedWindowsFactory::createObject(const std::string& id) {
    const char* key = titleKey(id);
    if (key) return std::make_unique<SmartTabbedWindow>(ostrane::TextManager::instance().getText(key));
    platform::codec::report("SmartTabbedWindowsFactory", "no tabbed window \"{}\"", id);
    return nullptr;
}

const char* SmartTabbedWindowsFactory::titleKey(std::string_view id) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 4> TITLES{{
        {"SHOP", "common.t0003"}, {"SCORES", "common.t0010"}, {"MORE", "common.t0004"}, {"SETTINGS", "common.t0002"},
    }};
    for (const auto& [known, key] : TITLES)
        if (known == id) return key;
    return nullptr;
}

} // namespace tidewhistle
