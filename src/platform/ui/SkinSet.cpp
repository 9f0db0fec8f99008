/*
 * Stores a look per slot with its size at the time it was set, and picks one by button state.
 */
#include "platform/ui/SkinSet.h"

#include "platform/scene/DisplayObject.h"

namespace platform::ui {

void SkinSet::set(Slot slot, const Skin& skin) {
    const int i = static_cast<int>(slot);
    Look& look = _looks[i];
    // Comes before realize(), which destroys an old image made from textures.
    if (look.object) look.object->removeFromParent();
    look.object = skin.realize(_made[i]);
    look.width = look.object ? look.object->width() : 0;
    look.height = look.object ? look.object->height() : 0;
}

const SkinSet::Look& SkinSet::forState(ButtonState state, bool selected) const {
    const Look& up = look(Slot::UP);
    const Look& chosen = selected && look(Slot::SELECTED).object ? look(Slot::SELECTED) : up;
    const Look* own = nullptr;
    if (state == ButtonState::DOWN) own = &look(Slot::DOWN);
    if (state == ButtonState::DISABLED) own = &look(Slot::DISABLED);
    // Selected and pressed without a down look gives the selected look.
    return own && own->object ? *own : chosen;
}

}   // namespace platform::ui
