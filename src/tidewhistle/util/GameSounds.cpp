/*
 * Sends both kinds of name to the same audio manager lookup; they differ only in how the name was
 * checked beforehand.
 */
#include "tidewhistle/util/GameSounds.h"

#include "ostrane/AudioManager.h"

namespace tidewhistle {

int GameSounds::itemId(Name name) {
    return dataItemId(name.value());
}

int GameSounds::dataItemId(std::string_view name) {
    return ostrane::AudioManager::instance().getAudioItemId(name);
}

}   // namespace tidewhistle
