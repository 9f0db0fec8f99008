#include "tidewhistle/hud/FeedbackSystem.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void FeedbackSystem::init() {
    ManagerTrace::note("FeedbackSystem", ManagerTrace::INIT);
}

}   // namespace tidewhistle
