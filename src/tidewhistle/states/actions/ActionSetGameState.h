#pragma once
#include "tidewhistle/states/actions/GameStateTargetAction.h"

namespace tidewhistle {

// The button action that sets the state named by its binding, with the binding's data.
class ActionSetGameState final : public GameStateTargetAction {
public:
    void doAction() override;
};

}   // namespace tidewhistle
