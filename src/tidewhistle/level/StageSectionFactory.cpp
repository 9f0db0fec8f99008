#include "tidewhistle/level/StageSectionFactory.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void StageSectionFactory::init() {
    ManagerTrace::note("StageSectionFactory", ManagerTrace::INIT);
}

}   // namespace tidewhistle
