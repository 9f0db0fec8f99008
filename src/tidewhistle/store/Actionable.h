#pragma once
#include "tidewhistle/Constants.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

// One reward or effect of a catalogue item (store product, achievement, social item): its type code and the data
// that the type needs ("value", "powerUpId", "upgradeId", "startAheadId", "mountId", "unlockDistance").
struct Actionable {
    int type = Constants::ACTIONABLE_TYPE_NONE;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    static void init();        // once, in the game's start-up order: what the descriptions of rewards are made of
    static void setupText();   // reads the form and amount texts again from the text manager

    // What the reward gives, in one of the six forms (Constants::ACTIONABLE_REWARD ... ACTIONABLE_BONUSED); empty
    // for a reward with no description, a currency reward of 0 and a form that is none of the six.
    std::string getDescription(int form) const;

    // The rewards of a catalogue entry's "actionables" list, in order: each item's "type" (0 when missing) and its
    // "data" as it stands (an empty object when missing). Unusable items are faults of `entry` and are left out.
    static std::vector<Actionable> readList(const platform::codec::DataReader& entry);

private:
    static std::string describeAmount(const std::string& amountText, std::int64_t amount);
    std::string describeUpgrade(const std::string& form) const;
    double number(std::string_view key) const;

    static constexpr std::size_t FORMS = 6;

    // The six form texts by form code, each with one placeholder for the amount, and the amount texts.
    static inline std::array<std::string, FORMS> _modifiers;
    static inline std::string STR_GIVE_STANDARD_CURRENCY;
    static inline std::string STR_GIVE_PREMIUM_CURRENCY;
    static inline std::string STR_GIVE_RUN_DISTANCE_BONUS;
    static inline std::string STR_GIVE_RUN_GOLD_VALUE_BONUS;
    static inline std::string STR_GIVE_RUN_SCORE_BONUS;
};

}   // namespace tidewhistle
