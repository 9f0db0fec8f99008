#include "tidewhistle/screens/WindowClasses.h"

#include "ostrane/Action.h"
#include "ostrane/ClassRegistry.h"
#include "tidewhistle/states/GameState.h"
#include "tidewhistle/states/actions/ActionPopGameState.h"
#include "tidewhistle/states/actions/ActionPushGameState.h"
#include "tidewhistle/states/actions/ActionSetGameState.h"

namespace tidewhistle {

void WindowClasses::registerAll() {
    using ostrane::ClassRegistry;
    ClassRegistry<IStateFactory>::registerClass<GameState::Factory>(GameState::CLASS_NAME);

    ClassRegistry<ostrane::Action>::registerClass<ActionSetGameState>(
        "com.quorvane.tidewhistle.states.actions.ActionSetGameState");
    ClassRegistry<ostrane::Action>::registerClass<ActionPushGameState>(
        "com.quorvane.tidewhistle.states.actions.ActionPushGameState");
    ClassRegistry<ostrane::Action>::registerClass<ActionPopGameState>(
        "com.quorvane.tidewhistle.states.actions.ActionPopGameState");
}

} // namespace tidewhistle
