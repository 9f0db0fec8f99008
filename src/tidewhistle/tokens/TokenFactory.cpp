#include "tidewhistle/tokens/TokenFactory.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void TokenFactory::init() {
    ManagerTrace::note("TokenFactory", ManagerTrace::INIT);
}

}   // namespace tidewhistle
