/*
 * Runs a single play from start to end, either on a mixer channel or, without a mixer, by counting
 * frame time. A play that ends by itself goes through complete, which announces it, while stop
 * goes straight to end and announces nothing. The end step gives the channel back to the manager.
 */
#include "ostrane/AudioInstance.h"
#include "ostrane/AudioManager.h"

#include <algorithm>

namespace ostrane {

AudioInstance::~AudioInstance() {
    stop();
}

void AudioInstance::setVolume(double volume) {
    _volume = std::clamp(volume, 0.0, 1.0);
    applyGain();
}

// A new play hears none of the listeners of the play this instance had before.
void AudioInstance::start(int itemId, int channel, Mix_Chunk* chunk, double seconds, double volume, double pan,
                          int loops) {
    removeEventListeners();
    _itemId = itemId;
    _playing = true;
    _paused = false;
    _volume = std::clamp(volume, 0.0, 1.0);
    _pan = std::clamp(pan, -1.0, 1.0);
    _channel = channel;
    _passSeconds = seconds;
    _position = 0;
    _loopsLeft = loops;
    if (!audible()) return;
    Mixer& mixer = _manager->mixer();
    applyGain();
    mixer.setPan(_channel, _pan);
    // A refused play ends at once without an event, and the manager sees that through playing().
    if (!mixer.play(_channel, chunk, loops))
        end();
    else if (_manager->suspended())
        mixer.pause(_channel);
}

bool AudioInstance::audible() const {
    return _playing && _manager != nullptr && !_manager->silent();
}

void AudioInstance::advance(double seconds) {
    if (!_playing || audible() || _paused || _manager->suspended()) return;
    _position += seconds;
    // One long frame can cover several passes: with passes of 2 s, one loop left and a position of
    // 5 s, the first turn leaves 3 s and no loops, and the second completes.
    while (_playing && _position >= _passSeconds) {
        if (_loopsLeft == 0) {
            complete();
        } else if (_passSeconds <= 0) {
            return;   // an empty sound looping without end never finishes
        } else {
            _position -= _passSeconds;
            if (_loopsLeft > 0) --_loopsLeft;
        }
    }
}

void AudioInstance::complete() {
    // Ended before the event goes out, so listeners find playing() false and the channel free.
    end();
    dispatchEventWith(EVENT_PLAYBACK_COMPLETE);
}

void AudioInstance::stop() {
    if (!_playing) return;
    // Must come before end(), which clears the channel and the playing flag this test needs.
    if (audible()) _manager->mixer().halt(_channel);
    end();
}

void AudioInstance::end() {
    _playing = false;
    if (_manager != nullptr) _manager->releaseChannel(_channel);
    _channel = -1;
}

void AudioInstance::detach() {
    stop();
    _manager = nullptr;
}

void AudioInstance::pause() {
    _paused = true;
    applyPause();
}

void AudioInstance::resume() {
    _paused = false;
    applyPause();
}

void AudioInstance::applyGain() {
    if (audible()) _manager->mixer().setVolume(_channel, _volume * _manager->gainOf(_itemId));
}

void AudioInstance::applyPause() {
    if (!audible()) return;
    // Either pause is enough to hold the channel, so lifting one leaves the other in force.
    if (_paused || _manager->suspended()) {
        _manager->mixer().pause(_channel);
    } else {
        _manager->mixer().resume(_channel);
    }
}

}   // namespace ostrane
