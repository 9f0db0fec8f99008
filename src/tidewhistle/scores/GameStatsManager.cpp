#include "tidewhistle/scores/GameStatsManager.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"

namespace tidewhistle {

void GameStatsManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    GameplayManager& run = GameplayManager::instance();
    run.addEventListener(Constants::EVENT_PLAYER_POSITION_CHANGED, this, &GameStatsManager::onEvent);
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this, &GameStatsManager::onEvent);
    run.addEventListener(Constants::EVENT_PLAYER_DIED, this, &GameStatsManager::onEvent);
    run.addEventListener(Constants::EVENT_SECOND_CHANCE_ACTIVATED, this, &GameStatsManager::onEvent);
    Game& game = Game::instance();
    for (const auto type :
         {Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED,
          Constants::EVENT_MOUNT_PURCHASED, Constants::EVENT_MOUNT_PURCHASE_CANCELLED})
        game.addEventListener(type, this, &GameStatsManager::onEvent);
    _save.readSave(game.saveObject());
}

void GameStatsManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
