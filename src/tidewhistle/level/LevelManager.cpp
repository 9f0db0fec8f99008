#include "tidewhistle/level/LevelManager.h"

#include "ostrane/UniformRandom.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/tokens/Token.h"

#include <algorithm>

namespace tidewhistle {

void LevelManager::init() {
    ManagerTrace::note("LevelManager", ManagerTrace::INIT);
}

void LevelManager::tokenCollided(Token* token) {
    dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, token);
    const std::span<const int> sounds = token->sounds();
    if (sounds.empty()) return;
    const auto pick = static_cast<std::size_t>(ostrane::UniformRandom::instance().getNumber() * sounds.size());
    GameplayManager::instance().playSound(sounds[std::min(pick, sounds.size() - 1)], 1);
}

}   // namespace tidewhistle
