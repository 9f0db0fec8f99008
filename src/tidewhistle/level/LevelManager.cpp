#include "tidewhistle/level/LevelManager.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void LevelManager::init() {
    ManagerTrace::note("LevelManager", ManagerTrace::INIT);
}

}   // namespace tidewhistle
