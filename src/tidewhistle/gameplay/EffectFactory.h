#pragma once
#include "ostrane/IObjectFactory.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/Image.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace platform::scene {
class Texture;
}

namespace tidewhistle {

// Makes the run's small effect images for the effect pools: the flashes of coin and power-up pickups and the
// auras of hazards, each of its kind's texture of atlas2 at the content scale, with its pivot at its centre.
class EffectFactory final : public platform::runtime::Singleton<EffectFactory>,
                            public ostrane::IObjectFactory<platform::scene::Image, std::string> {
public:
    static constexpr std::string_view COIN_COLLISION_EFFECT_1 = "COIN_COLLISION_EFFECT_1";
    static constexpr std::string_view COIN_COLLISION_EFFECT_2 = "COIN_COLLISION_EFFECT_2";
    static constexpr std::string_view COIN_COLLISION_EFFECT_3 = "COIN_COLLISION_EFFECT_3";
    static constexpr std::string_view POWER_UP_COLLISION_EFFECT = "POWER_UP_COLLISION_EFFECT";
    static constexpr std::string_view HAZARD_AURA = "HAZARD_AURA";

    explicit EffectFactory(Lock) {}

    // Once, in the game's start-up: the textures of the kinds, a missing one reported by the atlas lookup.
    void init();

    // A new image of the kind; a kind the factory does not make is reported once and gets an empty image.
    std::unique_ptr<platform::scene::Image> createObject(const std::string& kind) override;

private:
    struct Kind {
        std::string_view name;
        std::string_view texture;
    };
    static constexpr std::array<Kind, 5> KINDS{{{COIN_COLLISION_EFFECT_1, "coin_collision_effect"},
                                                {COIN_COLLISION_EFFECT_2, "coin_collision_effect_2"},
                                                {COIN_COLLISION_EFFECT_3, "coin_collision_effect_3"},
                                                {POWER_UP_COLLISION_EFFECT, "coin_collision_effect"},
                                                {HAZARD_AURA, "hazard_aura"}}};

    std::array<platform::scene::Texture*, KINDS.size()> _textures{};   // by kind, owned by the atlas
    std::set<std::string, std::less<>> _reportedKinds;
};

}   // namespace tidewhistle
