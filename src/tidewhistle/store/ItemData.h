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

// Whether an item of the type becomes owned once taken (mounts, upgrades, the social items) or can be taken any
// number of times (currency packs, consumables, free coins, start-aheads); achievements are earned instead.
constexpr bool itemTypeBecomesOwned(int type) {
    switch (type) {
    case Constants::ITEM_TYPE_MOUNT:
    case Constants::ITEM_TYPE_UPGRADE:
    case Constants::ITEM_TYPE_FACEBOOK_LIKE:
    case Constants::ITEM_TYPE_FACEBOOK_POST_GAME:
    case Constants::ITEM_TYPE_TWITTER_TWEET_GAME:
    case Constants::ITEM_TYPE_FACEBOOK_POST_RUN:
    case Constants::ITEM_TYPE_TWITTER_TWEET_RUN: return true;
    default: return false;
    }
}

}   // namespace tidewhistle
