#include "tidewhistle/tutorial/Tutorial.h"

#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void Tutorial::init() {
    ManagerTrace::note("Tutorial", ManagerTrace::INIT);
    _save.readSave(Game::instance().saveObject());
}

}   // namespace tidewhistle
