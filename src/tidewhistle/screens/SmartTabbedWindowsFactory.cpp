/*
 * Turns a window id into a titled window in two steps: titleKey finds the text key, then GameTexts
 * supplies the title handed to the new window.
 */
#include "tidewhistle/screens/SmartTabbedWindowsFactory.h"

#include "platform/codec/Report.h"
#include "tidewhistle/screens/SmartTabbedWindow.h"

#include <array>

namespace tidewhistle {

std::unique_ptr<ManagedWindow> SmartTabbedWindowsFactory::createObject(const std::string& id) {
    const std::optional<GameTexts::Key<>> key = titleKey(id);
    // The text is fetched on each call, so a window keeps the title that was current when it was
    // built.
    if (key) return std::make_unique<SmartTabbedWindow>(GameTexts::get(*key));
    platform::codec::report("SmartTabbedWindowsFactory", "no tabbed window \"{}\"", id);
    return nullptr;
}

std::optional<GameTexts::Key<>> SmartTabbedWindowsFactory::titleKey(std::string_view id) {
    struct Title {
        std::string_view id;
        GameTexts::Key<> key;
    };
    static constexpr std::array<Title, 4> TITLES{{
        {"SHOP", "common.t0003"},
        {"SCORES", "common.t0010"},
        {"MORE", "common.t0004"},
        {"SETTINGS", "common.t0002"},
    }};
    // Matching is exact and case-sensitive: "shop" finds nothing.
    for (const auto& [known, key] : TITLES)
        if (known == id) return key;
    return std::nullopt;
}

}   // namespace tidewhistle
