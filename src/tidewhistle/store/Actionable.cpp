#include "tidewhistle/store/Actionable.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/TextFormatter.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/powerups/PowerUp.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

#include <cmath>
#include <cstdint>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::codec::TextFormatter;

namespace {

using TextKey = GameTexts::Key<std::string>;

// The form texts in the order of their codes, ACTIONABLE_REWARD (0) to ACTIONABLE_BONUSED (5).
constexpr std::array<TextKey, 6> FORM_KEYS{"actionable.t0001", "actionable.t0002", "actionable.t0003",
                                           "actionable.t0004", "actionable.t0005", "actionable.t0006"};

std::string textOf(TextKey key) {
    return GameTexts::unfilled(key);
}

// The fraction of a bonus times 100, cut toward zero. The product is nudged by far less than a hundredth first, so
// that a bonus written as 0.29 reads 29 and not the 28 of the float's 28.999...
std::int64_t percentOf(double fraction) {
    constexpr double NUDGE = 1e-9;
    const double percent = fraction * 100;
    return static_cast<std::int64_t>(std::trunc(percent + (percent < 0 ? -NUDGE : NUDGE)));
}

}   // namespace

void Actionable::init() {
    ManagerTrace::note("Actionable", ManagerTrace::INIT);
    setupText();
}

void Actionable::setupText() {
    for (std::size_t form = 0; form < FORMS; ++form) _modifiers[form] = textOf(FORM_KEYS[form]);
    STR_GIVE_STANDARD_CURRENCY = textOf("actionable.t0007");
    STR_GIVE_RUN_DISTANCE_BONUS = textOf("actionable.t0009");
    STR_GIVE_RUN_GOLD_VALUE_BONUS = textOf("actionable.t0010");
    STR_GIVE_RUN_SCORE_BONUS = textOf("actionable.t0011");
    STR_GIVE_PREMIUM_CURRENCY = textOf("actionable.t0012");
}

// Each text is filled on its own, the amount first and then the form around it, so that a '%' in a filled value
// is never read as a placeholder.
std::string Actionable::getDescription(int form) const {
    if (form < 0 || form >= static_cast<int>(FORMS)) return {};
    const std::string& modifier = _modifiers[static_cast<std::size_t>(form)];
    const double value = number("value");
    const auto currency = [&](const std::string& amountText) {
        const auto amount = static_cast<std::int64_t>(std::trunc(value));
        return amount == 0 ? std::string() : TextFormatter::format(modifier, describeAmount(amountText, amount));
    };
    const auto bonus = [&](const std::string& amountText) {
        return TextFormatter::format(modifier, describeAmount(amountText, percentOf(value)));
    };
    switch (type) {
    case Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY: return currency(STR_GIVE_STANDARD_CURRENCY);
    case Constants::ACTIONABLE_TYPE_GIVE_PREMIUM_CURRENCY: return currency(STR_GIVE_PREMIUM_CURRENCY);
    case Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE: return describeUpgrade(modifier);
    case Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS: return bonus(STR_GIVE_RUN_DISTANCE_BONUS);
    case Constants::ACTIONABLE_TYPE_GIVE_RUN_GOLD_VALUE_BONUS: return bonus(STR_GIVE_RUN_GOLD_VALUE_BONUS);
    case Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS: return bonus(STR_GIVE_RUN_SCORE_BONUS);
    default: return {};
    }
}

std::string Actionable::describeAmount(const std::string& amountText, std::int64_t amount) {
    return TextFormatter::format(amountText, Util::formatInt(amount));
}

// The power-up's name, one space and what the level adds (nothing for a level that adds nothing); an id that names
// no power-up has no description.
std::string Actionable::describeUpgrade(const std::string& form) const {
    const PowerUp* powerUp = PowerUpManager::instance().getPowerUp(static_cast<int>(number("powerUpId")));
    if (!powerUp) return {};
    const int level = static_cast<int>(number("upgradeId"));
    return TextFormatter::format(form, powerUp->name() + " " + powerUp->getUpgradeSummary(level));
}

// A number of the data; 0 when it is missing or no number. Not reported here: a row describes its rewards each
// time it is laid out, and the catalogue's check names such data once.
double Actionable::number(std::string_view key) const {
    return DataReader(data, "reward").real(key, 0);
}

std::vector<Actionable> Actionable::readList(const DataReader& entry) {
    std::vector<Actionable> rewards;
    for (const DataReader& item : entry.items("actionables")) {
        if (!item.isObject()) {
            item.fault("", "expected a reward object with \"type\" and \"data\"");
            continue;
        }
        Actionable reward;
        reward.type = item.integer("type", Constants::ACTIONABLE_TYPE_NONE);
        if (const DataReader::Data* data = item.member("data")) reward.data = *data;
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

}   // namespace tidewhistle
