#include "tidewhistle/gameplay/EffectFactory.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void EffectFactory::init() {
    ManagerTrace::note("EffectFactory", ManagerTrace::INIT);
}

}   // namespace tidewhistle
