#pragma once
#include "platform/runtime/Singleton.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace platform::scene {
class Event;
}

namespace tidewhistle {

// Shows the interstitial ads of the main menu and the level end under their own counters and intervals; its
// key of the save, "promotions", is always an empty object.
class PromotionsManager final : public platform::runtime::Singleton<PromotionsManager> {
public:
    explicit PromotionsManager(Lock) {}

    void init();   // its state listeners, after the game's
    void writeSave(nlohmann::ordered_json& saveObject) const;

    static constexpr std::string_view NAME = "PromotionsManager";

private:
    void onEvent(platform::scene::Event& event);
};

}   // namespace tidewhistle
