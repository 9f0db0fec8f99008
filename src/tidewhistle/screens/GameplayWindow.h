#pragma once
#include "tidewhistle/screens/ManagedWindow.h"

namespace tidewhistle {

// The window of the run: no content of its own, it hosts the world layers and the HUD that the run attaches
// when the gameplay state is entered.
class GameplayWindow final : public ManagedWindow {};

}   // namespace tidewhistle
