/*
 * Pops the top state; during a transition the machine ignores the request.
 */
#include "tidewhistle/states/actions/ActionPopGameState.h"

#include "tidewhistle/states/GameStateManager.h"

namespace tidewhistle {

void ActionPopGameState::doAction() {
    GameStateManager::instance().popState(data());
}

}   // namespace tidewhistle
