#include "tidewhistle/pooling/ObjectPoolManager.h"

#include <cstdio>
#include <cstdlib>

namespace tidewhistle {

bool ObjectPoolManager::claimable(int id) const {
    if (!inRange(id)) {
        std::fprintf(stderr, "tidewhistle: ObjectPoolManager: pool id %d is outside 0 to %d, not registered\n", id,
                     SLOT_COUNT - 1);
        return false;
    }
    return !_slots[id];
}

void ObjectPoolManager::misuse(int id, const std::type_info& type) const {
    std::fprintf(stderr, "tidewhistle: ObjectPoolManager: no pool of %s in slot %d (%s)\n", type.name(), id,
                 !inRange(id) ? "no such slot" : _slots[id] ? "it pools another type" : "the slot is empty");
    std::abort();
}

} // namespace tidewhistle
