/*
 * Links the generic state machine to the class registry: a row's class name selects a registered
 * IStateFactory, made for that one row, which builds the state.
 */
#include "tidewhistle/states/GameStateManager.h"

namespace tidewhistle {

GameStateManager::GameStateManager(Lock) : StateManager(&GameStateManager::createRegisteredState) {
    registerStateClass<State>(STATE_CLASS_NAME);
}

std::unique_ptr<State> GameStateManager::createRegisteredState(std::string_view className, const std::string& id,
                                                               const Data& row) {
    // An unregistered name gives null, for which init refuses the whole table.
    if (!ostrane::ClassRegistry<IStateFactory>::contains(className)) return nullptr;
    const std::unique_ptr<IStateFactory> factory = ostrane::ClassRegistry<IStateFactory>::create(className);
    return factory ? factory->createState(id, row) : nullptr;
}

}   // namespace tidewhistle
