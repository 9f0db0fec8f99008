#include "tidewhistle/store/Actionable.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void Actionable::init() {
    ManagerTrace::note("Actionable", ManagerTrace::INIT);
}

}   // namespace tidewhistle
