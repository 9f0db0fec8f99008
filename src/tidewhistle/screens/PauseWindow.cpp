#include "tidewhistle/screens/PauseWindow.h"

namespace tidewhistle {

void PauseWindow::init() {
    RunStatusWindow::init();
    _rightButton->setIcon(screenTexture("restart_icon_up"));
    _rightButton->setDownIcon(screenTexture("restart_icon_down"));
    _rightButton->setLabelFormat(textFormatMedium());
    _rightButtonB->removeFromParent();   // no side button on the right during a run
}

}   // namespace tidewhistle
