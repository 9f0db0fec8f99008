#pragma once
#include "platform/runtime/Singleton.h"

namespace tidewhistle {

// Makes the ropes of the swing sections for the rope pool: the long segment and the swinging end piece of
// each rope, from the atlas of the course at the application's content scale.
class RopeFactory final : public platform::runtime::Singleton<RopeFactory> {
public:
    explicit RopeFactory(Lock) {}

    void init();   // once, in the game's start-up order
};

}   // namespace tidewhistle
