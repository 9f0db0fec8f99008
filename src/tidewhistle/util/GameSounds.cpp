#include "tidewhistle/util/GameSounds.h"

#include "ostrane/AudioManager.h"

namespace tidewhistle {

int GameSounds::itemId(Name name) {
    return ostrane::AudioManager::instance().getAudioItemId(name.value());
}

}   // namespace tidewhistle
