#include "tidewhistle/coins/CoinManager.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"

namespace tidewhistle {

void CoinManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    PowerUpManager& powerUps = PowerUpManager::instance();
    for (const auto type : {Constants::EVENT_POWER_UP_ENABLED, Constants::EVENT_POWER_UP_DISABLED})
        powerUps.addEventListener(type, this, &CoinManager::onEvent);
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this, &CoinManager::onEvent);
}

void CoinManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
