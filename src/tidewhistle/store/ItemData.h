#pragma once
#include "tidewhistle/store/Actionable.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tidewhistle {

// One item of a catalogue (a store product, a social item, a statistics entry or achievement): what its entry
// says, its rewards, the items it depends on and those depending on it, and whether it is owned or earned.
struct ItemData {
    int id = -1;
    int type = -1;
    nlohmann::ordered_json configData;   // the whole entry, until the list rows are built from it; then null
    int order = -1;                      // position in the file's list, counting the entries of every platform
    std::vector<Actionable> actionables;
    std::vector<ItemData*> dependencies;   // in entry order; the owner's items, not owned here
    std::vector<ItemData*> dependants;     // in the dependants' order
    nlohmann::ordered_json data;           // the entry's "data" (store and social items)
    bool defaultOwned = false;
    bool owned = false;
    double cost = 0;
    int currencyType = -1;   // Constants::STANDARD_GAME_CURRENCY, REAL_MONEY_CURRENCY, PREMIUM_GAME_CURRENCY
    int iapId = -1;
    int category = -1;   // achievements
    int target = -1;
    bool earned = false;
};

}   // namespace tidewhistle
