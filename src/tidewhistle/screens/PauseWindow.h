#pragma once
#include "tidewhistle/screens/RunStatusWindow.h"

namespace tidewhistle {

// The in-game menu over a paused run: back to the menu, resume, restart; the settings on the left. Its right
// button is the one that the game root rebinds to a restart after a death.
class PauseWindow final : public RunStatusWindow {
public:
    void init() override;
};

}   // namespace tidewhistle
