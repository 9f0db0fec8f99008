#include "tidewhistle/gameplay/GameplayManager.h"

#include "ostrane/AudioManager.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"

namespace tidewhistle {

GameplayManager::GameplayManager(Lock) {
    _levelBackgroundContainer.setTouchable(false);
    _actionContainer.setTouchable(false);
}

// Registered early in the game's start-up, so the run is the first listener of each of these events.
void GameplayManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this, &GameplayManager::onEvent);
    PowerUpManager& powerUps = PowerUpManager::instance();
    for (const auto type : {Constants::EVENT_POWER_UP_ENABLED, Constants::EVENT_POWER_UP_DISABLED})
        powerUps.addEventListener(type, this, &GameplayManager::onEvent);
    StageSectionFactory& sections = StageSectionFactory::instance();
    for (const auto type :
         {Constants::EVENT_STAGE_SECTION_HAZARD_CREATED, Constants::EVENT_STAGE_SECTION_HAZARD_DISPOSED,
          Constants::EVENT_GOLDFISH_CREATED, Constants::EVENT_GOLDFISH_DISPOSED})
        sections.addEventListener(type, this, &GameplayManager::onEvent);
    Game& game = Game::instance();
    for (const auto type :
         {Constants::EVENT_START_AHEAD_CONSUMABLE_PURCHASED, Constants::EVENT_START_AHEAD_CONSUMABLE_PURCHASE_CANCELLED,
          Constants::EVENT_GAME_MODE_RUN_PURCHASED, Constants::EVENT_GAME_MODE_RUN_PURCHASE_CANCELLED})
        game.addEventListener(type, this, &GameplayManager::onEvent);
    _save.readSave(game.saveObject());
}

void GameplayManager::load(platform::scene::DisplayObjectContainer&) {
    ManagerTrace::note(NAME, "load");
    reset();
    registerEventListeners();
}

void GameplayManager::unload() {
    ManagerTrace::note(NAME, "unload");
    unregisterEventListeners();
}

void GameplayManager::reset() {
    ManagerTrace::note(NAME, "reset");
}

void GameplayManager::start() {
    ManagerTrace::note(NAME, "start");
    PauseManager::instance().resume(*this);
}

void GameplayManager::registerEventListeners() {
    ManagerTrace::note(NAME, "registerEventListeners");
}

void GameplayManager::unregisterEventListeners() {
    ManagerTrace::note(NAME, "unregisterEventListeners");
}

std::shared_ptr<ostrane::AudioInstance> GameplayManager::playSound(int itemId, double volume) {
    return ostrane::AudioManager::instance().playSound(itemId, volume);
}

void GameplayManager::dispatchPlayerPositionChanged(double x, double y, const platform::scene::Rectangle& bounds) {
    _playerPositionChangedEventData = PositionUpdateData{x, y, x - _lastPlayerX, y - _lastPlayerY, &bounds};
    _lastPlayerX = x;
    _lastPlayerY = y;
    dispatchEventWith(Constants::EVENT_PLAYER_POSITION_CHANGED, &_playerPositionChangedEventData);
}

void GameplayManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
