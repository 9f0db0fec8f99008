#pragma once
#include "tidewhistle/screens/RunStatusWindow.h"

namespace tidewhistle {

// The results at the end of a run: back to the menu, run again, the shop; settings and free gold at the sides.
class LevelEndWindow final : public RunStatusWindow {};

}   // namespace tidewhistle
