/*
 * Keeps the short-lived visuals of a run moving and hands them back when they end. init comes
 * before the rest, since the other methods use the layers, schedulers and pools it sets. An effect
 * is taken from its pool, reset, put on a layer and noted in a slot or list, and it goes back when
 * its tween completes, its token is disposed of or a clean-up runs. Flashes run on the scaled
 * clock and parrots on the unscaled one, while goldfish are moved by hand in processGoldfish.
 * Goldfish and power-up looks are only pointed to here, so callers must take them off before they
 * are destroyed.
 */
#include "tidewhistle/gameplay/TokenEffects.h"

#include "ostrane/UniformRandom.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Point.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/gameplay/EffectFactory.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/tokens/Goldfish.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tidewhistle {

using platform::scene::DisplayObject;
using platform::scene::Image;
using platform::scene::MovieClip;
using platform::scene::Transitions;
using platform::scene::Tween;

namespace {

constexpr int EFFECT_POOL_GROWTH = 15;   // as many as the pool starts with, for each kind
// Both kinds of flash start at this scale: a coin's is squeezed vertically from 1.5 to 0.7, a
// power-up's grows evenly from 1.5 to 5.
constexpr double EFFECT_START_SCALE = 1.5;
constexpr double EFFECT_ALPHA = 0.99;   // nearly opaque, as the art expects
constexpr double EFFECT_FLY_OFF_SCALE_Y = 0.7;
constexpr double EFFECT_FLY_OFF_ROTATION = -GameplayManager::PI * 0.25;
constexpr double AURA_SCALE = 2.8;
constexpr double PARROT_TWEEN_TIME = 1;   // the pool's tweens before their first flight
constexpr int GOLDFISH_LISTED = 32;       // room kept for the goldfish of the placed sections
constexpr int POWER_UP_LOOKS = 4;         // room kept for the looks of the power-ups that are on
constexpr const char* PARROT_CLIP = "CLIP_PARROT_FLY";

// The last place of a value in a list, or none.
template <class T, class U>
std::optional<std::size_t> lastIndexOf(const std::vector<T>& list, const U& value) {
    const auto found = std::find(list.rbegin(), list.rend(), value);
    if (found == list.rend()) return std::nullopt;
    // A reverse iterator turned into a forward index: in a list of 5, a match on the last element
    // is 5 steps from rend, which gives index 4.
    return static_cast<std::size_t>(list.rend() - found - 1);
}

}   // namespace

TokenEffects::TokenEffects() {
    EffectFactory::instance();
    ClipFactory::instance();
}

void TokenEffects::init(platform::scene::DisplayObjectContainer& effectsLayer,
                        platform::scene::DisplayObjectContainer& actionLayer,
                        platform::scene::AnimationScheduler& unscaled, platform::scene::AnimationScheduler& scaled) {
    _effectsLayer = &effectsLayer;
    _actionLayer = &actionLayer;
    _unscaled = &unscaled;
    _scaled = &scaled;
    EffectFactory& effects = EffectFactory::instance();
    const std::string coinKinds[] = {std::string(EffectFactory::COIN_COLLISION_EFFECT_1),
                                     std::string(EffectFactory::COIN_COLLISION_EFFECT_2),
                                     std::string(EffectFactory::COIN_COLLISION_EFFECT_3)};
    // The slots keep plain pointers to these pools and the callbacks capture this object, so it
    // must stay at one address while effects are running.
    for (std::size_t i = 0; i < _coinEffectPools.size(); ++i)
        _coinEffectPools[i].emplace(
            ImagePool::createFactoryPool(effects, COIN_COLLISION_EFFECTS_POOL_SIZE, EFFECT_POOL_GROWTH, coinKinds[i]));
    _powerUpEffectPool.emplace(ImagePool::createFactoryPool(effects, POWER_UP_COLLISION_EFFECTS_POOL_SIZE,
                                                            POWER_UP_COLLISION_EFFECTS_POOL_SIZE,
                                                            std::string(EffectFactory::POWER_UP_COLLISION_EFFECT)));
    _auraPool.emplace(ImagePool::createFactoryPool(effects, HAZARD_AURAS_POOL_SIZE, HAZARD_AURAS_POOL_SIZE,
                                                   std::string(EffectFactory::HAZARD_AURA)));
    _parrotPool.emplace(ostrane::ObjectPool<MovieClip>::createFactoryPool(ClipFactory::instance(), PARROTS_POOL_SIZE,
                                                                          PARROTS_POOL_SIZE, std::string(PARROT_CLIP)));
    _parrotTweenPool.emplace(
        ostrane::ObjectPool<Tween>::createClassPool(PARROTS_POOL_SIZE, PARROTS_POOL_SIZE, nullptr, PARROT_TWEEN_TIME));
    // The reserved room only spares reallocations; it is no limit, and the lists may grow past it.
    _usedParrots.reserve(PARROTS_POOL_SIZE);
    _usedParrotTweens.reserve(PARROTS_POOL_SIZE);
    _usedHazardAuras.reserve(HAZARD_AURAS_POOL_SIZE);
    _usedHazardTokens.reserve(HAZARD_AURAS_POOL_SIZE);
    _goldfish.reserve(GOLDFISH_LISTED);
    _powerUpEffects.reserve(POWER_UP_LOOKS);
}

// ==== Pickups ====================================================================================================

void TokenEffects::createCoinEffect(const Token& token, double delay) {
    createCollisionEffect(token, _coinCollisionTweens, coinEffectPool(token.id()), true, 0, delay, EFFECT_DURATION);
}

void TokenEffects::createPowerUpEffect(const Token& token) {
    createCollisionEffect(token, _powerUpCollisionTweens, *_powerUpEffectPool, false, POWER_UP_EFFECT_END_SCALE, 0,
                          EFFECT_DURATION);
}

// An id that is none of the three named coins gets the third flash instead of failing.
TokenEffects::ImagePool& TokenEffects::coinEffectPool(int tokenId) {
    if (tokenId == Constants::TOKEN_COIN_GOLD || tokenId == Constants::TOKEN_COIN_BLACK_PEARL)
        return *_coinEffectPools[0];
    if (tokenId == Constants::TOKEN_COIN_TOPAZ) return *_coinEffectPools[1];
    return *_coinEffectPools[2];
}

// The last free slot takes the flash; with every slot taken the pickup shows none. On the scaled clock, so the
// flashes follow the level speed and the boost.
void TokenEffects::createCollisionEffect(const Token& token, std::span<EffectSlot> slots, ImagePool& pool, bool flyOff,
                                         double endScale, double delay, double duration) {
    // The search runs from the back: with all 15 coin slots free the first coin takes slot 14 and
    // the next slot 13, and slot 14 is taken again once its flash has ended.
    const auto free =
        std::find_if(slots.rbegin(), slots.rend(), [](const EffectSlot& slot) { return !slot.tween.target(); });
    // Leaving before the pool is asked means that no image is taken out that nobody would return.
    if (free == slots.rend()) return;
    EffectSlot& slot = *free;
    Image* image = pool.getObject();
    image->setTouchable(false);
    // A pooled image may still carry the rotation, scale and position its last flash ended with,
    // so each property that the tweens change is set afresh.
    image->setRotation(0);
    image->setScale(EFFECT_START_SCALE);
    image->setPosition(token.x(), token.y());
    image->setAlpha(EFFECT_ALPHA);
    image->setBlendMode(platform::scene::BlendMode::ADD);
    _effectsLayer->addChild(image);
    slot.image = image;
    slot.pool = &pool;
    // Giving the tween a target is also what marks the slot as taken for the search above.
    slot.tween.reset(image, duration, &Transitions::easeOut);
    slot.tween.setDelay(delay);
    if (flyOff) {
        // Only the vertical scale changes, so the flash flattens as it turns an eighth of a
        // circle. From a token at (1000, 400) it ends at (1800, -200).
        slot.tween.animate(&DisplayObject::scaleY, &DisplayObject::setScaleY, EFFECT_FLY_OFF_SCALE_Y);
        slot.tween.animate(&DisplayObject::rotation, &DisplayObject::setRotation, EFFECT_FLY_OFF_ROTATION);
        slot.tween.moveTo(token.x() + EFFECT_FLY_OFF_X, token.y() + EFFECT_FLY_OFF_Y);
    } else {
        slot.tween.scaleTo(endScale);
    }
    // The slot can be captured by reference because it lives in a fixed array of this object,
    // which never reallocates.
    slot.tween.setOnComplete([this, &slot] { freeSlot(slot); });
    _scaled->add(&slot.tween);
}

// The image goes back to the pool it came from and the slot's tween leaves the scheduler with no target.
void TokenEffects::freeSlot(EffectSlot& slot) {
    // The pool pointer has to be used before it is cleared. Image and pool are set and cleared
    // together, so a null image means there is nothing to give back.
    _scaled->remove(&slot.tween);
    slot.tween.reset(nullptr, 0);
    slot.pool->returnObject(slot.image);
    slot.image = nullptr;
    slot.pool = nullptr;
}

void TokenEffects::releaseParrot(const Token& token) {
    // Unlike the flashes, parrots have no slots and no limit is checked here. Each flight takes
    // one clip and one tween, and both must be given back.
    Tween* tween = _parrotTweenPool->getObject();
    MovieClip* parrot = _parrotPool->getObject();
    parrot->setTouchable(false);
    parrot->setCurrentFrame(0);
    parrot->setPosition(token.x(), token.y());
    _actionLayer->addChild(parrot);
    tween->reset(parrot, PARROT_FLIGHT_DURATION);
    // A token at (500, 900) sends its parrot to (2400, 100) in 2.5 seconds.
    tween->moveTo(token.x() + PARROT_FLIGHT_X, token.y() + PARROT_FLIGHT_Y);
    tween->setOnComplete([this, tween] { landParrot(tween); });
    // The clip and the tween are scheduled separately: one plays the wing frames, the other moves
    // the parrot.
    _unscaled->add(parrot);
    _unscaled->add(tween);
    _usedParrots.push_back(parrot);
    _usedParrotTweens.push_back(tween);
}

// The end of a flight: the parrot and its tween go back to their pools.
void TokenEffects::landParrot(Tween* tween) {
    // The parrot is found through the tween's target, which must be read before the tween goes
    // back to its pool. The two lists therefore need not match by index.
    const auto parrotAt = lastIndexOf(_usedParrots, tween->target());
    const auto tweenAt = lastIndexOf(_usedParrotTweens, tween);
    if (parrotAt) {
        MovieClip* parrot = _usedParrots[*parrotAt];
        _usedParrots.erase(_usedParrots.begin() + static_cast<std::ptrdiff_t>(*parrotAt));
        // The end of the tween does not stop the clip, so the clip is taken off the clock by hand
        // before it is pooled.
        _unscaled->remove(parrot);
        _parrotPool->returnObject(parrot);
    }
    if (tweenAt) {
        _usedParrotTweens.erase(_usedParrotTweens.begin() + static_cast<std::ptrdiff_t>(*tweenAt));
        _parrotTweenPool->returnObject(tween);
    }
}

// ==== The course =================================================================================================

void TokenEffects::onHazardCreated(const Token& hazard) {
    Image* aura = _auraPool->getObject();
    // Both lists grow in the same step, which keeps aura and hazard at one index. The aura is
    // placed once and does not follow a hazard that moves later.
    _usedHazardAuras.push_back(aura);
    _usedHazardTokens.push_back(&hazard);
    aura->setTouchable(false);
    aura->setAlpha(EFFECT_ALPHA);
    aura->setScale(AURA_SCALE);
    aura->setPosition(hazard.x(), hazard.y());
    _effectsLayer->addChild(aura);
}

void TokenEffects::onHazardDisposed(const Token& hazard) {
    // Hazards are matched by address. If the second of three goes, index 1 is erased from both
    // lists and the third pair moves down together.
    const auto at = lastIndexOf(_usedHazardTokens, &hazard);
    if (!at) return;
    Image* aura = _usedHazardAuras[*at];
    _usedHazardAuras.erase(_usedHazardAuras.begin() + static_cast<std::ptrdiff_t>(*at));
    _usedHazardTokens.erase(_usedHazardTokens.begin() + static_cast<std::ptrdiff_t>(*at));
    _auraPool->returnObject(aura);   // which takes it off the effects layer
}

void TokenEffects::onGoldfishCreated(Goldfish& goldfish) {
    // A goldfish listed twice would be moved twice in each step and leap at double speed.
    if (!lastIndexOf(_goldfish, &goldfish)) _goldfish.push_back(&goldfish);
}

void TokenEffects::onGoldfishDisposed(Goldfish& goldfish) {
    const auto at = lastIndexOf(_goldfish, &goldfish);
    if (!at) return;
    // Clearing the flag lets the same goldfish wait for the player again if it is listed later,
    // since startLeap runs only for one that is not jumping.
    goldfish.setJumping(false);
    _goldfish.erase(_goldfish.begin() + static_cast<std::ptrdiff_t>(*at));
}

void TokenEffects::clearGoldfish() {
    for (Goldfish* goldfish : _goldfish) goldfish->setJumping(false);
    _goldfish.clear();
}

void TokenEffects::processGoldfish(double dt, double avatarX) {
    for (auto goldfish = _goldfish.rbegin(); goldfish != _goldfish.rend(); ++goldfish) {
        Goldfish& fish = **goldfish;
        // A goldfish at x 5000 leaps once the avatar reaches 3200. It then takes its first step in
        // this same call, because the flag is already set.
        if (!fish.jumping() && avatarX >= fish.x() - GOLDFISH_ACTIVATION_DISTANCE) startLeap(fish);
        if (!fish.jumping()) continue;
        fish.setRotation(fish.rotation() + GOLDFISH_ROTATION_VELOCITY * dt);
        // Velocity is updated before position, so the step uses the new speed. With dt 0.1 the
        // vertical speed goes from -700 to -670 and the fish rises 67 while moving 20 to the left.
        // At 300 per second squared it turns downwards after about 2.3 seconds.
        fish.setVelocity(fish.velocity().x, fish.velocity().y + GOLDFISH_ACCELERATION_Y * 0.5 * dt);
        fish.setPosition(fish.x() + fish.velocity().x * dt, fish.y() + fish.velocity().y * dt);
    }
}

// Up and back, turned along its first heading, showing a frame of chance.
void TokenEffects::startLeap(Goldfish& goldfish) {
    goldfish.setJumping(true);
    goldfish.setVelocity(GOLDFISH_VELOCITY_X, GOLDFISH_VELOCITY_Y);
    // atan2(-700, -200) is about -1.85 radians; the added half turn makes it about 1.29, or 74
    // degrees.
    goldfish.setRotation(std::atan2(GOLDFISH_VELOCITY_Y, GOLDFISH_VELOCITY_X) + GameplayManager::PI);
    if (MovieClip* clip = goldfish.graphic()) {
        const double r = ostrane::UniformRandom::instance().getNumber();
        // The product is cut to a whole frame: with 10 frames a draw of 0.37 gives frame 3.
        clip->setCurrentFrame(static_cast<int>(r * clip->numFrames()));
    }
}

// ==== Looks of the power-ups =====================================================================================

void TokenEffects::addPowerUpEffect(DisplayObject* effect) {
    if (!effect) return;
    _powerUpEffects.push_back(effect);
    _effectsLayer->addChild(effect);
}

void TokenEffects::removePowerUpEffect(DisplayObject* effect) {
    const auto at = effect ? lastIndexOf(_powerUpEffects, effect) : std::nullopt;
    if (!at) return;
    _powerUpEffects.erase(_powerUpEffects.begin() + static_cast<std::ptrdiff_t>(*at));
    // The look may have left the layer by another way, such as removeChildren, so its parent is
    // checked first. The object itself stays with its owner.
    if (effect->parent() == _effectsLayer) _effectsLayer->removeChild(effect);
}

void TokenEffects::placePowerUpEffects(double x, double y) {
    for (DisplayObject* effect : _powerUpEffects) effect->setPosition(x, y);
}

// ==== Clean-ups ==================================================================================================

void TokenEffects::cleanPowerUpEffects() {
    for (DisplayObject* effect : _powerUpEffects)
        if (effect->parent() == _effectsLayer) _effectsLayer->removeChild(effect);
    _powerUpEffects.clear();
}

// The flight-limit band leaves with the rest; the run's reset puts it back.
void TokenEffects::cleanEffects() {
    cleanPowerUpEffects();
    // Auras are children of this layer too. They vanish here but stay on their lists until
    // cleanAuras or their hazard's disposal returns them to the pool.
    _effectsLayer->removeChildren();
    cleanCollisionEffects();
}

void TokenEffects::cleanCollisionEffects() {
    for (std::span<EffectSlot> slots :
         {std::span<EffectSlot>(_coinCollisionTweens), std::span<EffectSlot>(_powerUpCollisionTweens)})
        for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
            // An idle slot has no pool to return to, so freeSlot must not be called on it.
            if (slot->image)
                freeSlot(*slot);
            else
                _scaled->remove(&slot->tween);
        }
}

void TokenEffects::cleanAuras() {
    // Both lists shrink together, so the pairs stay matched throughout the loop.
    while (!_usedHazardAuras.empty()) {
        Image* aura = _usedHazardAuras.back();
        _usedHazardAuras.pop_back();
        _usedHazardTokens.pop_back();
        _auraPool->returnObject(aura);
    }
}

// Ends all flights early, doing for the whole lists what landParrot does for one flight.
void TokenEffects::cleanParrots() {
    for (MovieClip* parrot : _usedParrots) {
        _unscaled->remove(parrot);
        _parrotPool->returnObject(parrot);
    }
    _usedParrots.clear();
    for (Tween* tween : _usedParrotTweens) {
        _unscaled->remove(tween);
        _parrotTweenPool->returnObject(tween);
    }
    _usedParrotTweens.clear();
}

}   // namespace tidewhistle
