/*
 * Keeps two integer balances in memory, loads them from the game's save object in init and puts
 * them back into one in writeSave. Both setters end in announceBalances, which sends listeners a
 * snapshot of the pair. Loading assigns the balances directly and dispatches nothing, so whoever
 * shows them must read them after init.
 */
#include "tidewhistle/billing/BillingManager.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/game/SaveGame.h"
#include "tidewhistle/states/GameStateManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tidewhistle {

using nlohmann::ordered_json;

namespace {

using platform::codec::DataReader;

// A balance of the save: a number, fraction cut and kept within the int range; anything else is a fault and 0.
int balance(const DataReader& billing, std::string_view key) {
    constexpr double LOWEST = std::numeric_limits<int>::min();
    constexpr double HIGHEST = std::numeric_limits<int>::max();
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined: 3000000000 becomes 2147483647, and 12.9 becomes 12.
    return static_cast<int>(std::trunc(std::clamp(billing.real(key, 0), LOWEST, HIGHEST)));
}

}   // namespace

void BillingManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    // Zeroed first because readSave leaves the balances untouched when the save has no billing
    // object.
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
    // The payload points to this local copy: a setter called by a listener cannot alter it, and a
    // listener must copy what it keeps beyond the call.
    const Balances balances = _balances;
    dispatchEventWith(Constants::EVENT_BALANCE_CHANGED, &balances);
}

void BillingManager::readSave(const ordered_json& saveObject) {
    const DataReader save(saveObject, std::string(SaveGame::SAVE_KEY));
    if (const std::optional<DataReader> billing = save.optionalObject(SAVE_KEY))
        _balances = {balance(*billing, "standardCurrencyCredits"), balance(*billing, "premiumCurrencyCredits")};
    // Runs after the reads, which are what turn up the faults.
    for (const std::string& fault : save.faults())
        platform::codec::report(SaveGame::SAVE_KEY, "{}; it starts from 0", fault);
}

// Replaces the whole billing entry and leaves the rest of the save object alone; the two keys must
// match those in readSave.
void BillingManager::writeSave(ordered_json& saveObject) const {
    saveObject[std::string(SAVE_KEY)] = {{"standardCurrencyCredits", _balances.standardCurrencyCredits},
                                         {"premiumCurrencyCredits", _balances.premiumCurrencyCredits}};
}

void BillingManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
