#include "tidewhistle/billing/BillingManager.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/states/GameStateManager.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tidewhistle {

using nlohmann::ordered_json;

namespace {

// A balance of the save: a number, fraction cut and kept within the int range; anything else is reported and 0.
int balance(const ordered_json& billing, const char* key) {
    const auto found = billing.find(key);
    if (found == billing.end()) return 0;
    if (!found->is_number()) {
        fmt::print(stderr, "tidewhistle: \"savegame\": \"billing\" > \"{}\" is no number; it starts from 0\n", key);
        return 0;
    }
    constexpr double LOWEST = std::numeric_limits<int>::min();
    constexpr double HIGHEST = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(found->get<double>(), LOWEST, HIGHEST)));
}

} // namespace

void BillingManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    _balances = {};
    readSave(Game::instance().saveObject());
    GameStateManager& states = GameStateManager::instance();
    states.addEventListener(State::EVENT_ENTER_STARTED, this, &BillingManager::onEvent);
    states.addEventListener(State::EVENT_EXIT_FINISHED, this, &BillingManager::onEvent);
}

void BillingManager::setStandardCurrencyCredits(int credits) {
    _balances.standardCurrencyCredits = credits;
    announceBalances();
}

void BillingManager::setPremiumCurrencyCredits(int credits) {
    _balances.premiumCurrencyCredits = credits;
    announceBalances();
}

void BillingManager::announceBalances() {
    const Balances balances = _balances;
    dispatchEventWith(Constants::EVENT_BALANCE_CHANGED, &balances);
}

void BillingManager::readSave(const ordered_json& saveObject) {
    const auto billing = saveObject.find(SAVE_KEY);
    if (billing == saveObject.end() || !billing->is_object()) return;
    _balances = {balance(*billing, "standardCurrencyCredits"), balance(*billing, "premiumCurrencyCredits")};
}

void BillingManager::writeSave(ordered_json& saveObject) const {
    saveObject[std::string(SAVE_KEY)] = {{"standardCurrencyCredits", _balances.standardCurrencyCredits},
                                         {"premiumCurrencyCredits", _balances.premiumCurrencyCredits}};
}

void BillingManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

} // namespace tidewhistle
