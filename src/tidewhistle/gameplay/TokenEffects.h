#pragma once
#include "ostrane/ObjectPool.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Tween.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace platform::scene {
class AnimationScheduler;
class DisplayObject;
class DisplayObjectContainer;
}   // namespace platform::scene

namespace tidewhistle {

class Goldfish;
class Token;

// What the run shows of the tokens it meets: flashes where coins and power-ups are picked up, parrots flying off,
// auras on placed hazards, goldfish leaping at the player, and the looks of the power-ups that are on.
class TokenEffects {
public:
    static constexpr int COIN_COLLISION_EFFECTS_POOL_SIZE = 15;   // coin flashes in flight at once
    static constexpr int POWER_UP_COLLISION_EFFECTS_POOL_SIZE = 2;
    static constexpr int HAZARD_AURAS_POOL_SIZE = 10;
    static constexpr int PARROTS_POOL_SIZE = 20;

    static constexpr double GOLDFISH_ACTIVATION_DISTANCE = 1800;   // a goldfish leaps when the player is this close
    static constexpr double GOLDFISH_VELOCITY_X = -200;            // up and back towards the player
    static constexpr double GOLDFISH_VELOCITY_Y = -700;
    static constexpr double GOLDFISH_ACCELERATION_Y = 600;       // applied at half strength
    static constexpr double GOLDFISH_ROTATION_VELOCITY = -0.8;   // radians per second

    static constexpr double EFFECT_DURATION = 2;       // seconds of a pickup's flash
    static constexpr double COIN_EFFECT_DELAY = 0.5;   // at the level speed 1
    static constexpr double POWER_UP_EFFECT_END_SCALE = 5;
    static constexpr double EFFECT_FLY_OFF_X = 800;   // a coin's flash flies off this far right and up
    static constexpr double EFFECT_FLY_OFF_Y = -600;
    static constexpr double PARROT_FLIGHT_X = 1900;   // a released parrot flies this far right and up
    static constexpr double PARROT_FLIGHT_Y = -800;
    static constexpr double PARROT_FLIGHT_DURATION = 2.5;

    // The factories of the pools are made first, so that they are torn down after the pools made on them.
    TokenEffects();

    // The pools, on the run's effects and action layers, its gameplay clock's scheduler (unscaled) and its scaled
    // one; all outlive this object's use.
    void init(platform::scene::DisplayObjectContainer& effectsLayer,
              platform::scene::DisplayObjectContainer& actionLayer, platform::scene::AnimationScheduler& unscaled,
              platform::scene::AnimationScheduler& scaled);

    // ---- Pickups
    // A coin's flash, flying off after the delay; its pool by the token's id.
    void createCoinEffect(const Token& token, double delay);
    void createPowerUpEffect(const Token& token);   // a flash growing where the power-up was
    void releaseParrot(const Token& token);         // a parrot flies off from the token, on the unscaled clock

    // ---- The course
    void onHazardCreated(const Token& hazard);    // an aura where the hazard stands
    void onHazardDisposed(const Token& hazard);   // its aura goes; an unknown hazard is ignored
    void onGoldfishCreated(Goldfish& goldfish);   // listed once
    void onGoldfishDisposed(Goldfish& goldfish);
    void clearGoldfish();   // every listed goldfish stops jumping and leaves the list
    // One step of the gameplay clock: the goldfish that the player has come close to leap, the others wait.
    void processGoldfish(double dt, double avatarX);

    // ---- Looks of the power-ups that are on (none for a power-up without one)
    void addPowerUpEffect(platform::scene::DisplayObject* effect);
    void removePowerUpEffect(platform::scene::DisplayObject* effect);   // one entry; its look leaves the layer
    void placePowerUpEffects(double x, double y);                       // at the avatar

    // ---- Clean-ups of reset, unload and death
    void cleanPowerUpEffects();
    void cleanEffects();   // the looks, every child of the effects layer, and the flashes
    void cleanCollisionEffects();
    void cleanAuras();
    void cleanParrots();

private:
    using ImagePool = ostrane::ObjectPool<platform::scene::Image>;

    // A flash's place: free while its tween has no target.
    struct EffectSlot {
        platform::scene::Tween tween;
        platform::scene::Image* image = nullptr;
        ImagePool* pool = nullptr;   // where the image goes back
    };

    void createCollisionEffect(const Token& token, std::span<EffectSlot> slots, ImagePool& pool, bool flyOff,
                               double endScale, double delay, double duration);
    void freeSlot(EffectSlot& slot);
    ImagePool& coinEffectPool(int tokenId);
    void landParrot(platform::scene::Tween* tween);
    void startLeap(Goldfish& goldfish);

    platform::scene::DisplayObjectContainer* _effectsLayer = nullptr;
    platform::scene::DisplayObjectContainer* _actionLayer = nullptr;
    platform::scene::AnimationScheduler* _unscaled = nullptr;
    platform::scene::AnimationScheduler* _scaled = nullptr;

    std::array<std::optional<ImagePool>, 3> _coinEffectPools;   // gold and black pearl, topaz, the rest
    std::optional<ImagePool> _powerUpEffectPool;
    std::optional<ImagePool> _auraPool;
    std::optional<ostrane::ObjectPool<platform::scene::MovieClip>> _parrotPool;
    std::optional<ostrane::ObjectPool<platform::scene::Tween>> _parrotTweenPool;

    std::array<EffectSlot, COIN_COLLISION_EFFECTS_POOL_SIZE> _coinCollisionTweens;
    std::array<EffectSlot, POWER_UP_COLLISION_EFFECTS_POOL_SIZE> _powerUpCollisionTweens;
    std::vector<platform::scene::DisplayObject*> _powerUpEffects;
    std::vector<platform::scene::MovieClip*> _usedParrots;
    std::vector<platform::scene::Tween*> _usedParrotTweens;
    std::vector<platform::scene::Image*> _usedHazardAuras;   // aura i belongs to hazard i
    std::vector<const Token*> _usedHazardTokens;
    std::vector<Goldfish*> _goldfish;
};

}   // namespace tidewhistle
