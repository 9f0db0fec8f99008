/*
 * Keeps a coin table indexed by id and three modifiers: a coin bonus, a multiplier and a boost
 * factor. Power-up events set the modifiers and return them to neutral, while each token collision
 * looks up its coin, applies the modifiers and adds gold and score to GameStatsManager. The
 * modifiers in force at the moment of the collision count, so the order in which events arrive
 * matters.
 */
#include "tidewhistle/coins/CoinManager.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/powerups/Boost.h"
#include "tidewhistle/powerups/Multiplier.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/util/CustomData.h"
#include "tidewhistle/util/IdTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::scene::Event;

namespace {

// A whole number as a 32-bit integer wraps it: modulo 2^32 into the int range; what is no finite number gives 0.
int wrapToInt(double whole) {
    // The fmod of an infinity is NaN, and casting that to an integer is undefined.
    if (!std::isfinite(whole)) return 0;
    constexpr double RANGE = 4294967296.0;
    double wrapped = std::fmod(whole, RANGE);
    // The result of fmod keeps the sign of its input, and a negative double must not be cast to
    // unsigned: -10 becomes 4294967286 here, which the int cast turns back into -10.
    if (wrapped < 0) wrapped += RANGE;
    return static_cast<int>(static_cast<std::uint32_t>(wrapped));
}

}   // namespace

void CoinManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);   // the log's start-up order ends here
    reset();
    // Without a table the listeners are still added, and coin tokens then end in
    // reportMissingCoin.
    if (const std::optional<Data> table = CustomData::read(TABLE_NAME, "no coin is worth anything")) load(*table);
    PowerUpManager& powerUps = PowerUpManager::instance();
    powerUps.addEventListener(Constants::EVENT_POWER_UP_ENABLED, this, &CoinManager::onPowerUpEnabled);
    powerUps.addEventListener(Constants::EVENT_POWER_UP_DISABLED, this, &CoinManager::onPowerUpDisabled);
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this, &CoinManager::onTokenCollision);
}

// The coin table and the list of reported ids survive, so a missing coin is not reported again in
// the next run.
void CoinManager::reset() {
    setMultiplier(0, 1);
    setBoostSpeedFactor(1);
}

void CoinManager::load(const Data& table) {
    _coins = IdTable::read<Coin>(
        table, {TABLE_NAME, "coins", "coin", "no coin is worth anything"},
        [](const DataReader& entry) {
            Coin coin;
            coin.init(entry);
            return std::optional(coin);
        },
        [](const Coin& coin) { return coin.id(); });
}

const Coin* CoinManager::coin(int id) const {
    // An id within range can still name an empty slot, which also gives null. The returned pointer
    // leads into _coins, so it must not be kept across a load.
    if (id < 0 || static_cast<std::size_t>(id) >= _coins.size()) return nullptr;
    const std::optional<Coin>& found = _coins[static_cast<std::size_t>(id)];
    return found ? &*found : nullptr;
}

void CoinManager::onTokenCollision(Event& event) {
    if (const Token* token = event.data<const Token>()) award(*token, LevelManager::instance().speedMultiplier());
}

void CoinManager::award(const Token& token, double speedMultiplier) {
    if (token.targetType() != Constants::TOKEN_TYPE_COIN) return;
    const Coin* kind = coin(token.targetId());
    if (!kind) {
        reportMissingCoin(token);
        return;
    }
    // Gold takes the bonus but none of the factors; score takes both. A coin worth 5 with bonus 2,
    // speed 1.5, multiplier 2 and boost 1 gives 7 gold and, from 7 * 1.5 * 2 = 21, a score of 210.
    const int value = kind->value() + _coinBonus;
    GameStatsManager& stats = GameStatsManager::instance();
    stats.addGoldValue(value);
    stats.addScore(scoreOf(value, speedMultiplier));
}

// Ten times the scaled value rounded up to a whole number: 3.01 gives 40, exactly 3 gives 30.
int CoinManager::scoreOf(int value, double speedMultiplier) const {
    // The product is a double and may exceed the int range, where a plain cast would be undefined.
    return wrapToInt(SCORE_PER_GOLD_VALUE * std::ceil(value * speedMultiplier * _puMultiplier * _puBoostSpeedFactor));
}

void CoinManager::reportMissingCoin(const Token& token) {
    // Matched by target id, not by token, so two tokens naming the same missing coin give one
    // report, with the first token's id.
    if (std::find(_reportedTargets.begin(), _reportedTargets.end(), token.targetId()) != _reportedTargets.end()) return;
    _reportedTargets.push_back(token.targetId());
    platform::codec::report(TABLE_NAME, "token {} names the coin {}, which the coin table lacks; it is worth nothing",
                            token.id(), token.targetId());
}

// The multiplier's bonus and factor as they stand at its switch-on, the boost's speed factor.
void CoinManager::onPowerUpEnabled(Event& event) {
    ManagerTrace::heard(NAME, event);
    const PowerUp* powerUp = event.data<PowerUp>();
    // A null payload or another kind of power-up fails both casts and leaves the modifiers as they
    // are.
    if (const auto* multiplier = dynamic_cast<const Multiplier*>(powerUp))
        setMultiplier(multiplier->coinBonus(), multiplier->multiplier());
    else if (const auto* boost = dynamic_cast<const Boost*>(powerUp))
        setBoostSpeedFactor(boost->speedFactor());
}

void CoinManager::onPowerUpDisabled(Event& event) {
    ManagerTrace::heard(NAME, event);
    const PowerUp* powerUp = event.data<PowerUp>();
    // Only the kind counts here: the end of a boost resets its factor and leaves a running
    // multiplier in force.
    if (dynamic_cast<const Multiplier*>(powerUp))
        setMultiplier(0, 1);
    else if (dynamic_cast<const Boost*>(powerUp))
        setBoostSpeedFactor(1);
}

void CoinManager::setMultiplier(int coinBonus, double multiplier) {
    _coinBonus = coinBonus;
    _puMultiplier = multiplier;
}

void CoinManager::setBoostSpeedFactor(double speedFactor) {
    _puBoostSpeedFactor = speedFactor;
}

}   // namespace tidewhistle
