#include "tidewhistle/powerups/PowerUpManager.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"

namespace tidewhistle {

void PowerUpManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this, &PowerUpManager::onEvent);
    GameplayManager::instance().addEventListener(Constants::EVENT_PLAYER_DIED, this, &PowerUpManager::onEvent);
    Game& game = Game::instance();
    for (const auto type : {Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASED,
                            Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED,
                            Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED})
        game.addEventListener(type, this, &PowerUpManager::onEvent);
    _save.readSave(game.saveObject());
}

void PowerUpManager::setEnabled(int powerUpId, bool enabled) {
    if (enabled)
        _enabled.insert(powerUpId);
    else
        _enabled.erase(powerUpId);
    dispatchEventWith(enabled ? Constants::EVENT_POWER_UP_ENABLED : Constants::EVENT_POWER_UP_DISABLED, &powerUpId);
}

void PowerUpManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
