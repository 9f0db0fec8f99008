#pragma once
#include "platform/ui/ButtonState.h"
#include "platform/ui/Skin.h"

#include <array>
#include <memory>

namespace platform::scene {
class DisplayObject;
}

namespace platform::ui {

// The looks of a button-like component (its skins, or its icons) by state. A missing look falls back:
// disabled and down to the selected look while selected, then to the up look; hover always shows the
// selected or the up look. Keeps each look's size as it was given, before a component stretched it.
class SkinSet {
public:
    enum class Slot { UP, DOWN, DISABLED, SELECTED };

    struct Look {
        scene::DisplayObject* object = nullptr;
        double width = 0;   // as given
        double height = 0;
    };

    void set(Slot slot, const Skin& skin);
    // The look for a state, or an empty look when not even the up look is set.
    const Look& forState(ButtonState state, bool selected) const;
    const Look& look(Slot slot) const { return _looks[static_cast<int>(slot)]; }

private:
    static constexpr int SLOTS = 4;

    std::array<Look, SLOTS> _looks;
    std::array<std::unique_ptr<scene::DisplayObject>, SLOTS> _made;   // looks made from textures
};

}   // namespace platform::ui
