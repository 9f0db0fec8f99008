/*
 * Registers for the entered-state event of GameStateManager and passes each one it hears to
 * ManagerTrace, changing no state of its own.
 */
#include "tidewhistle/ads/AdManager.h"

#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/states/GameStateManager.h"

namespace tidewhistle {

void AdManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    GameStateManager::instance().addEventListener(State::EVENT_ENTER_STARTED, this, &AdManager::onEvent);
}

void AdManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
