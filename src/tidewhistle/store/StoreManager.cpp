/*
 * Loads the store's part of the save at start-up and empties it on erase; the state events it
 * listens to are only traced.
 */
#include "tidewhistle/store/StoreManager.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/states/GameStateManager.h"

namespace tidewhistle {

void StoreManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    _save.readSave(Game::instance().saveObject());
    GameStateManager& states = GameStateManager::instance();
    states.addEventListener(State::EVENT_ENTER_FINISHED, this, &StoreManager::onEvent);
    states.addEventListener(State::EVENT_RAISE, this, &StoreManager::onEvent);
}

void StoreManager::erase() {
    _save.erase();
    // Sent after the save part is emptied, so that listeners reacting to it do not run before the
    // erase.
    dispatchEventWith(Constants::EVENT_STORE_AFFORDABLE_QUANTITY_CHANGED);
}

void StoreManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
