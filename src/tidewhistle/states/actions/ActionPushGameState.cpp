/*
 * Pushes the binding's state with its data; without a state id nothing happens.
 */
#include "tidewhistle/states/actions/ActionPushGameState.h"

#include "tidewhistle/states/GameStateManager.h"

namespace tidewhistle {

void ActionPushGameState::doAction() {
    if (stateId()) GameStateManager::instance().pushState(*stateId(), data());
}

}   // namespace tidewhistle
