#include "tidewhistle/level/PowerUpShaker.h"

#include <algorithm>

namespace tidewhistle {

void PowerUpShaker::clear() {
    _table.clear();
    _powerUpIds.clear();
}

void PowerUpShaker::add(int tokenId, int powerUpId) {
    _table.push_back({tokenId, 0});
    _powerUpIds.push_back(powerUpId);
}

// Every entry searches the list from its end and stops at its own token; the smallest weight is taken over all
// that the searches pass, the found entries included, which is the list's smallest when it names each token once.
double PowerUpShaker::weighFromList(const std::vector<WeightedObject<int>>& stageList) {
    double smallest = 1e10;
    for (auto entry = _table.rbegin(); entry != _table.rend(); ++entry) {
        entry->weight = 0;
        for (auto listed = stageList.rbegin(); listed != stageList.rend(); ++listed) {
            if (listed->weight != 0) smallest = std::min(smallest, listed->weight);
            if (listed->value != entry->value) continue;
            entry->weight = listed->weight;
            break;
        }
    }
    return smallest;
}

}   // namespace tidewhistle
