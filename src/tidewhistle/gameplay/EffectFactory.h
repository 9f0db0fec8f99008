#pragma once
#include "platform/runtime/Singleton.h"

namespace tidewhistle {

// Makes the images of the run's effects (sparkles, splashes, auras) for the effect pools, from the atlas of the
// effects at the application's content scale.
class EffectFactory final : public platform::runtime::Singleton<EffectFactory> {
public:
    explicit EffectFactory(Lock) {}

    void init();   // once, in the game's start-up order
};

}   // namespace tidewhistle
