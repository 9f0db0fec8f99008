#include "tidewhistle/screens/ManagedWindow.h"

#include "platform/scene/Stage.h"
#include "tidewhistle/Constants.h"

#include <algorithm>

namespace tidewhistle {

double ManagedWindow::stageWidth() {
    const platform::scene::Stage* onStage = stage();
    return onStage ? onStage->stageWidth() : Constants::BASE_RESOLUTION_WIDTH;
}

double ManagedWindow::stageHeight() {
    const platform::scene::Stage* onStage = stage();
    return onStage ? onStage->stageHeight() : Constants::BASE_RESOLUTION_HEIGHT;
}

double ManagedWindow::windowScale() {
    return 1 / std::max(Constants::BASE_RESOLUTION_WIDTH / stageWidth(),
                        Constants::BASE_RESOLUTION_HEIGHT / stageHeight());
}

} // namespace tidewhistle
