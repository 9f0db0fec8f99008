/*
 * Guards the slots for the typed templates: claimable before a registration, misuse when a lookup
 * finds no pool of the wanted type.
 */
#include "tidewhistle/pooling/ObjectPoolManager.h"

#include "platform/codec/Report.h"

#include <cstdlib>

namespace tidewhistle {

bool ObjectPoolManager::claimable(int id) const {
    if (!inRange(id)) {
        platform::codec::report("ObjectPoolManager", "pool id {} is outside 0 to {}, not registered", id,
                                SLOT_COUNT - 1);
        return false;
    }
    // A taken slot is refused without a report.
    return !_slots[id];
}

void ObjectPoolManager::misuse(int id, const std::type_info& type) const {
    platform::codec::report("ObjectPoolManager", "no pool of {} in slot {} ({})", type.name(), id,
                            !inRange(id) ? "no such slot"
                            : _slots[id] ? "it pools another type"
                                         : "the slot is empty");
    // The caller must return a reference and has none to give.
    std::abort();
}

}   // namespace tidewhistle
