/*
 * Stores fonts by name and raises a revision number on each change, so a caller can tell when to
 * look its font up again.
 */
#include "platform/scene/FontRegistry.h"

namespace platform::scene {

void FontRegistry::registerFont(std::string name, std::unique_ptr<BitmapFont> font) {
    if (!font) return;
    _fonts.insert_or_assign(std::move(name), std::move(font));
    ++_revision;
}

void FontRegistry::unregisterFont(std::string_view name) {
    if (auto it = _fonts.find(name); it != _fonts.end()) {
        // Destroys the font, so pointers obtained from getFont become invalid.
        _fonts.erase(it);
        ++_revision;
    }
}

BitmapFont* FontRegistry::getFont(std::string_view name) const {
    auto it = _fonts.find(name);
    return it == _fonts.end() ? nullptr : it->second.get();
}

}   // namespace platform::scene
