#pragma once
#include "tidewhistle/Constants.h"

#include <nlohmann/json.hpp>

namespace tidewhistle {

// One reward or effect of a catalogue item (store product, achievement, social item): its type code and the data
// that the type needs ("value", "powerUpId", "upgradeId", "startAheadId", "mountId", "unlockDistance").
struct Actionable {
    int type = Constants::ACTIONABLE_TYPE_NONE;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    static void init();   // once, in the game's start-up order: what the descriptions of rewards are made of
};

}   // namespace tidewhistle
