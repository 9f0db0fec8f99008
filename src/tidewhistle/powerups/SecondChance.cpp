#include "tidewhistle/powerups/SecondChance.h"

#include "platform/codec/DataReader.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/util/GameTexts.h"

namespace tidewhistle {

namespace {
// The second chance's rings grow out of the player while fading out.
constexpr RingPulse::Pass RINGS{1, 0, 0, 2.8, RingPulse::IMAGE_ALPHA, 0};
constexpr double USE_EFFECT_ALPHA = 0.99;
}   // namespace

SecondChance::SecondChance() : _rings(RINGS) {}

void SecondChance::init(const DataReader& definition) {
    PowerUp::init(definition);
    _savingSoundA = readSound(definition, "saving-sound-a");
    _savingSoundB = readSound(definition, "saving-sound-b");
    setEffect(_rings.build(lookTextures()));
    _useEffect.setTexture(GameAtlases::texture(Constants::ATLAS_2, "second_chance_use_effect"));
    _useEffect.readjustSize();
    _useEffect.setPivotX(_useEffect.width() / 2);
    _useEffect.setPivotY(_useEffect.height() / 2);
    _useEffect.setAlpha(USE_EFFECT_ALPHA);
    _useEffect.setBlendMode(platform::scene::BlendMode::ADD);
}

void SecondChance::setupText() {
    _name = GameTexts::get("powerups.t0004");
}

// Picked up again while on, it runs its plain duration, also while the multiplier is on.
void SecondChance::switchOn() {
    _rings.show(lookIndex());
    applyRunningMultiplier();
    listen(true);
}

void SecondChance::listen(bool listen) {
    listenForMultiplier(listen);
    setListening(GameplayManager::instance(), Constants::EVENT_PLAYER_FALLING, &SecondChance::onPlayerFalling, listen);
}

// After a missed rope the run hands over to the next section and the player jumps on; that uses the second chance.
void SecondChance::onPlayerFalling(platform::scene::Event&) {
    if (!enabled()) return;
    GameplayManager::instance().jump();
    setEnabled(false);
}

void SecondChance::update() {
    PowerUp::update();
    _rings.advance(gameplayTime().deltaTime());
}

void SecondChance::fireSecondChanceUseEffect(int kind, platform::scene::DisplayObjectContainer& container, double x,
                                             double y, platform::scene::AnimationScheduler& scheduler) {
    container.addChildAt(&_useEffect, 0);
    _useEffect.setPosition(x, y);
    _useEffect.setScale(1);
    _useEffect.setAlpha(USE_EFFECT_ALPHA);
    _useEffectTween.reset(&_useEffect, USE_EFFECT_SECONDS, &platform::scene::Transitions::easeOut);
    _useEffectTween.scaleTo(USE_EFFECT_END_SCALE);
    _useEffectTween.fadeTo(0);
    _useEffectTween.setOnComplete([this, &container] { cleanSecondChanceUseEffect(container); });
    scheduler.add(&_useEffectTween);
    const int sound = kind == GameplayManager::SECOND_CHANCE_SAVED_FROM_FALL  ? _savingSoundA
                      : kind == GameplayManager::SECOND_CHANCE_SAVED_FROM_HIT ? _savingSoundB
                                                                              : -1;
    if (sound >= 0) GameplayManager::instance().playSound(sound);
}

void SecondChance::cleanSecondChanceUseEffect(platform::scene::DisplayObjectContainer& container) {
    if (_useEffect.parent() == &container) container.removeChild(&_useEffect);
}

}   // namespace tidewhistle
