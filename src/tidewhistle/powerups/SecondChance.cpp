/*
 * Adds two saving sounds to the common power-up and plays one according to what the player was
 * saved from.
 */
#include "tidewhistle/powerups/SecondChance.h"

#include "platform/codec/DataReader.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/util/GameTexts.h"

namespace tidewhistle {

void SecondChance::init(const DataReader& definition) {
    PowerUp::init(definition);
    _savingSoundA = readSound(definition, "saving-sound-a");
    _savingSoundB = readSound(definition, "saving-sound-b");
}

void SecondChance::setupText() {
    _name = GameTexts::get("powerups.t0004");
}

void SecondChance::fireSecondChanceUseEffect(int kind, platform::scene::DisplayObjectContainer&, double, double,
                                             platform::scene::AnimationScheduler&) {
    // Kind 0 takes sound A and kind 1 sound B; another kind gives -1, as does a sound not yet
    // read, and nothing is played.
    const int sound = kind == 0 ? _savingSoundA : kind == 1 ? _savingSoundB : -1;
    if (sound >= 0) GameplayManager::instance().playSound(sound);
}

void SecondChance::cleanSecondChanceUseEffect(platform::scene::DisplayObjectContainer&) {}

void SecondChance::setEnabled(bool enabled) {
    // Comes before the base class switches, so the switch finds the owned levels already applied;
    // this also runs when switching off.
    applyUpgrades();
    PowerUp::setEnabled(enabled);
}

}   // namespace tidewhistle
