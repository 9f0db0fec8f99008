/*
 * Reads its part of the game's save, then listens for states starting to enter and passes each
 * such event to ManagerTrace. The Game instance must therefore have its save object before init.
 */
#include "tidewhistle/social/SocialManager.h"

#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/states/GameStateManager.h"

namespace tidewhistle {

void SocialManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    _save.readSave(Game::instance().saveObject());
    GameStateManager::instance().addEventListener(State::EVENT_ENTER_STARTED, this, &SocialManager::onEvent);
}

void SocialManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
