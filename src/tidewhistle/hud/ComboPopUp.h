#pragma once
#include "platform/scene/TextField.h"
#include "platform/scene/Tween.h"

#include <memory>

namespace tidewhistle {

// One pop-up of a coin combo as its pool keeps it: the combo's id, the text that springs up near the player and
// the tween of its own that springs it.
struct ComboPopUp final {
    int id = -1;
    std::unique_ptr<platform::scene::TextField> graphic;
    platform::scene::Tween tween{nullptr, 0};
};

}   // namespace tidewhistle
