/*
 * Keeps one sound instance through the run and changes only its volume, using a single tween that
 * is taken off the scheduler before it is set up anew.
 */
#include "tidewhistle/scores/CoinSound.h"

#include "ostrane/AudioInstance.h"
#include "tidewhistle/gameplay/GameplayManager.h"

namespace tidewhistle {

// When the run gives no instance the next pick-up tries again.
void CoinSound::raise() {
    _scheduler.remove(&_fade);
    if (!_instance) _instance = GameplayManager::instance().playSound(_itemId);
    if (!_instance) return;
    _instance->setVolume(1);
    fade();
}

void CoinSound::fade() {
    // A combo can ask for a fade when no loop was ever obtained.
    if (!_instance) return;
    _scheduler.remove(&_fade);
    _fade.reset(nullptr, FADE_TIME);
    _fade.animate(_instance.get(), &ostrane::AudioInstance::volume, &ostrane::AudioInstance::setVolume, 0);
    _scheduler.add(&_fade);
}

void CoinSound::stop() {
    // The tween holds a bare pointer to the instance, so it must go before the instance is
    // released.
    _scheduler.purge();
    if (_instance) _instance->stop();
    _instance = nullptr;
}

double CoinSound::volume() const {
    return _instance ? _instance->volume() : 0;
}

}   // namespace tidewhistle
