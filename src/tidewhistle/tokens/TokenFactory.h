#pragma once
#include "platform/runtime/Singleton.h"

namespace tidewhistle {

// Makes the tokens of the course (coins, gems, pearls, goldfish, power-up pickups, hazards) for the token
// pools, one pool per token definition; it keeps the shared glitter texture.
class TokenFactory final : public platform::runtime::Singleton<TokenFactory> {
public:
    explicit TokenFactory(Lock) {}

    void init();   // once, in the game's start-up order
};

}   // namespace tidewhistle
