#include "tidewhistle/screens/PauseWindow.h"

namespace tidewhistle {

void PauseWindow::init() {
    RunStatusWindow::init();
    _rightButtonB->removeFromParent();   // no side button on the right during a run
}

} // namespace tidewhistle
