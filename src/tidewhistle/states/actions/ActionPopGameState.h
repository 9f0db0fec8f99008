#pragma once
#include "tidewhistle/states/actions/GameStateAction.h"

namespace tidewhistle {

// The button action that pops the top state with its binding's data: the answer of a dialog, such as
// {"reset": true}, travels this way to the listeners of the dialog state's exit.
class ActionPopGameState final : public GameStateAction {
public:
    void doAction() override;
};

}   // namespace tidewhistle
