#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/BitmapFont.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::scene {

// The bitmap fonts that text fields find by name. Owns the registered fonts; registering a name again
// replaces the font (text fields pick up the new one at their next layout).
class FontRegistry : public runtime::Singleton<FontRegistry> {
public:
    explicit FontRegistry(Lock) : _revision(++_registriesMade << 20) {}

    void registerFont(std::string name, std::unique_ptr<BitmapFont> font);
    void unregisterFont(std::string_view name);
    BitmapFont* getFont(std::string_view name) const;   // null when unknown
    // Changes with every registration and never repeats across registries (a torn-down and rebuilt game),
    // so text fields know when to look their font up again.
    unsigned revision() const { return _revision; }

private:
    static inline unsigned _registriesMade = 0;

    std::map<std::string, std::unique_ptr<BitmapFont>, std::less<>> _fonts;
    unsigned _revision;
};

}   // namespace platform::scene
