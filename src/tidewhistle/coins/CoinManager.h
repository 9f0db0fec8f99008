#pragma once
#include "platform/runtime/Singleton.h"

#include <string_view>

namespace platform::scene {
class Event;
}

namespace tidewhistle {

// Turns every coin, gem and pearl the player meets into gold value and score, with the bonus and the factors
// of the multiplier and boost power-ups while they are on.
class CoinManager final : public platform::runtime::Singleton<CoinManager> {
public:
    explicit CoinManager(Lock) {}

    void init();   // last in the game's start-up order, so it hears the course's and power-ups' events last

    static constexpr std::string_view NAME = "CoinManager";

private:
    void onEvent(platform::scene::Event& event);
};

}   // namespace tidewhistle
