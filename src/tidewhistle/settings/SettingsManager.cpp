/*
 * Leaves an INIT note with ManagerTrace when the manager is initialised.
 */
#include "tidewhistle/settings/SettingsManager.h"

#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

void SettingsManager::init() {
    ManagerTrace::note("SettingsManager", ManagerTrace::INIT);
}

}   // namespace tidewhistle
