#include "tidewhistle/level/RopeFactory.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void RopeFactory::init() {
    ManagerTrace::note("RopeFactory", ManagerTrace::INIT);
}

}   // namespace tidewhistle
