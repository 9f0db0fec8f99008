#include "tidewhistle/level/BackgroundLayerFactory.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void BackgroundLayerFactory::init() {
    ManagerTrace::note("BackgroundLayerFactory", ManagerTrace::INIT);
}

}   // namespace tidewhistle
