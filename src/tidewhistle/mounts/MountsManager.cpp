#include "tidewhistle/mounts/MountsManager.h"

#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void MountsManager::init() {
    ManagerTrace::note("MountsManager", ManagerTrace::INIT);
    _save.readSave(Game::instance().saveObject());
}

}   // namespace tidewhistle
