/*
 * Requests a set from the machine; a binding without a state id does nothing.
 */
#include "tidewhistle/states/actions/ActionSetGameState.h"

#include "tidewhistle/states/GameStateManager.h"

namespace tidewhistle {

void ActionSetGameState::doAction() {
    if (stateId()) GameStateManager::instance().setState(*stateId(), data());
}

}   // namespace tidewhistle
