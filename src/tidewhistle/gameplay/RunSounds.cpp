/*
 * Keeps a shared pointer to each started sound and enters it in the pause tree, so both records
 * have to be cleared together. A sound leaves them through its completion event, through
 * cleanSound() or through stopAll(). The first two share release(), which drops the listener and
 * the held pointer.
 */
#include "tidewhistle/gameplay/RunSounds.h"

#include "ostrane/AudioInstance.h"
#include "ostrane/AudioManager.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/pause/PauseManager.h"

#include <algorithm>

namespace tidewhistle {

using ostrane::AudioInstance;

namespace {
constexpr std::size_t EXPECTED_PLAYS = 32;   // the most a run has playing at once, so steady play takes no memory
}

RunSounds::RunSounds() {
    _playing.reserve(EXPECTED_PLAYS);
}

std::shared_ptr<AudioInstance> RunSounds::playSound(GameplayManager& run, int itemId, double volume, double pan,
                                                    int loops) {
    std::shared_ptr<AudioInstance> sound = ostrane::AudioManager::instance().playSound(itemId, volume, pan, loops);
    if (!sound) return sound;
    sound->addEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, this, &RunSounds::onPlaybackComplete);
    PauseManager::instance().addObject(*sound, run);
    // Joining the tree under a run that is already paused is followed by an explicit pause, so the
    // new sound waits with the others.
    if (run.paused()) sound->pause();
    _playing.push_back(sound);
    return sound;
}

void RunSounds::cleanSound(const std::shared_ptr<AudioInstance>& sound) {
    if (!sound) return;
    PauseManager::instance().removeObject(*sound);
    sound->stop();
    // The caller's pointer keeps the instance alive while the held copy is erased.
    release(*sound);
}

void RunSounds::stopAll(GameplayManager& run) {
    // The callback stops only those removed objects that are sounds.
    PauseManager::instance().removeChildrenOf(run, [](const Pausable& removed) {
        if (AudioInstance* sound = removed.as<AudioInstance>()) sound->stop();
    });
    // The listeners are removed here directly, since release() would erase from the vector during
    // the loop.
    for (const std::shared_ptr<AudioInstance>& sound : _playing)
        sound->removeEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, this, &RunSounds::onPlaybackComplete);
    _playing.clear();
}

void RunSounds::onPlaybackComplete(platform::scene::Event& event) {
    auto* sound = dynamic_cast<AudioInstance*>(event.target());
    if (!sound) return;
    const std::shared_ptr<AudioInstance> keep = sound->shared_from_this();   // until its own event is delivered
    PauseManager::instance().removeObject(*sound);
    release(*sound);
}

void RunSounds::release(AudioInstance& sound) {
    // The listener goes first, because erasing the held pointer may destroy the sound if nobody
    // else holds it.
    sound.removeEventListener(AudioInstance::EVENT_PLAYBACK_COMPLETE, this, &RunSounds::onPlaybackComplete);
    std::erase_if(_playing, [&sound](const std::shared_ptr<AudioInstance>& held) { return held.get() == &sound; });
}

}   // namespace tidewhistle
