#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/coins/Coin.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace tidewhistle {

class Token;

// Turns every coin, gem, pearl, goldfish and parrot the player meets into gold value and score: the value of its
// coin kind plus the multiplier's coin bonus, and ten times that value scaled by the level's speed, the multiplier
// and the boost, rounded up. It sends no events.
class CoinManager final : public platform::scene::EventDispatcher, public platform::runtime::Singleton<CoinManager> {
public:
    using Data = nlohmann::ordered_json;

    explicit CoinManager(Lock) {}

    void init();    // last in the start-up: reset, the coin table "dat02", then its listeners, so it hears them last
    void reset();   // coin bonus 0 and both factors 1; before every run
    // The coin table of the decoded "dat02", each coin at the index of its id. An entry with a fault, an id that is
    // no index of the table or an id taken before is reported and left out, so no coin has that id.
    void load(const Data& table);
    const Coin* coin(int id) const;   // none when the table holds no coin of that id

    // EVENT_TOKEN_COLLISION of LevelManager, whose payload is the Token met (sent as a Token*).
    void onTokenCollision(platform::scene::Event& event);
    // A coin-type token's gold value and score through the statistics, at the level's speed multiplier; tokens of
    // other target types change nothing. A token whose target names no coin of the table is reported once per
    // target id and gives nothing.
    void award(const Token& token, double speedMultiplier);

    // EVENT_POWER_UP_ENABLED and EVENT_POWER_UP_DISABLED of PowerUpManager (payload: the PowerUp): the
    // multiplier's and the boost's values, through the two setters below.
    void onPowerUpEnabled(platform::scene::Event& event);
    void onPowerUpDisabled(platform::scene::Event& event);
    void setMultiplier(int coinBonus, double multiplier);   // the multiplier's; (0, 1) while it is off
    void setBoostSpeedFactor(double speedFactor);           // the boost's; 1 while it is off

    int coinBonus() const { return _coinBonus; }
    double puMultiplier() const { return _puMultiplier; }
    double puBoostSpeedFactor() const { return _puBoostSpeedFactor; }

    static constexpr std::string_view NAME = "CoinManager";
    static constexpr std::string_view TABLE_NAME = "dat02";
    static constexpr int SCORE_PER_GOLD_VALUE = 10;

private:
    int scoreOf(int value, double speedMultiplier) const;
    void reportMissingCoin(const Token& token);

    std::vector<std::optional<Coin>> _coins;   // by id
    int _coinBonus = 0;
    double _puMultiplier = 1;
    double _puBoostSpeedFactor = 1;
    std::vector<int> _reportedTargets;   // target ids that named no coin, each reported once
};

}   // namespace tidewhistle
