#include "tidewhistle/scores/GameStatsManager.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "platform/scene/Event.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/billing/BillingManager.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/game/SaveGame.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/gameplay/PositionUpdateData.h"
#include "tidewhistle/hud/HUDManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/util/CustomData.h"
#include "tidewhistle/util/GameSounds.h"
#include "tidewhistle/util/IdTable.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tidewhistle {

using platform::scene::Event;

namespace {

constexpr std::string_view DISTANCE_BONUS = "runDistanceBonus";
constexpr std::string_view GOLD_VALUE_BONUS = "runGoldValueBonus";
constexpr std::string_view SCORE_BONUS = "runScoreBonus";
constexpr std::string_view UNSEEN_ACHIEVEMENTS = "unseenAchievements";

constexpr double MAX_REAL = std::numeric_limits<double>::max();

// The stand-in for a combo entry that was left out: its quantity of 0 is never reached.
ComboData unreachable(int id) {
    ComboData combo;
    combo.id = id;
    return combo;
}

}   // namespace

void GameStatsManager::init() {
    Game& game = Game::instance();
    init(CustomData::read(COMBOS_NAME, "no coin combos").value_or(nlohmann::ordered_json()), game.time(),
         GameplayManager::instance().time(), game);
    readSave(game.saveObject());
}

void GameStatsManager::init(const nlohmann::ordered_json& combos, const Time& gameClock, const Time& gameplayClock,
                            platform::scene::EventDispatcher& game) {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    _gameClock = &gameClock;
    _gameplayClock = &gameplayClock;
    _comboSoundId = GameSounds::itemId("combo");
    _coinSound.init(GameSounds::itemId("pick_coin_z"));
    _sessionRuns = 0;
    readCombos(combos);
    clearRun();
    HUDManager& hud = HUDManager::instance();
    hud.setDistance(0);
    hud.setCoins(0);
    hud.setBlackPearls(0);
    listen(game);
}

// In the order of the game's start-up: a coin is counted here after the run and the power-ups heard it and before
// the coin manager awards it; a death is settled here before the game credits the run.
void GameStatsManager::listen(platform::scene::EventDispatcher& game) {
    GameplayManager& run = GameplayManager::instance();
    run.addEventListener(Constants::EVENT_PLAYER_POSITION_CHANGED, this, &GameStatsManager::onPlayerPositionChanged);
    run.addEventListener(Constants::EVENT_PLAYER_DIED, this, &GameStatsManager::onPlayerDied);
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this,
                                              &GameStatsManager::onTokenCollision);
    if (PowerUp* magnet = PowerUpManager::instance().getPowerUp(Constants::POWER_UP_MAGNET)) {
        magnet->addEventListener(Constants::EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON, this,
                                 &GameStatsManager::onGoldCoinCollisionWhileMagnetOn);
        magnet->addEventListener(Constants::EVENT_POWER_UP_ENABLED, this, &GameStatsManager::onMagnetActivated);
    }
    run.addEventListener(Constants::EVENT_SECOND_CHANCE_ACTIVATED, this, &GameStatsManager::onSecondChanceActivated);
    game.addEventListener(Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, this,
                          &GameStatsManager::onPowerUpUpgradePurchased);
    game.addEventListener(Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED, this,
                          &GameStatsManager::onPowerUpUpgradePurchaseCancelled);
    game.addEventListener(Constants::EVENT_MOUNT_PURCHASED, this, &GameStatsManager::onMountPurchased);
    game.addEventListener(Constants::EVENT_MOUNT_PURCHASE_CANCELLED, this, &GameStatsManager::onMountPurchaseCancelled);
}

// "combos" > "combo", each at the place of its id, which the HUD's pop-up pools follow; a slot whose entry was
// left out holds a combo of quantity 0, which is never reached.
void GameStatsManager::readCombos(const nlohmann::ordered_json& combos) {
    const auto slots = IdTable::read<ComboData>(
        combos, {COMBOS_NAME, "combos", "combo", "no coin combos"},
        [](const platform::codec::DataReader& entry) {
            return std::optional(ComboData{.id = entry.integer("id"),
                                           .quantity = entry.integer("quantity"),
                                           .goldBonus = entry.integer("bonus-gold"),
                                           .scoreBonus = entry.integer("bonus-score"),
                                           .textId = entry.text("text")});
        },
        [](const ComboData& combo) { return combo.id; });
    std::vector<ComboData> table;
    table.reserve(slots.size());
    for (std::size_t id = 0; id < slots.size(); ++id)
        table.push_back(slots[id].value_or(unreachable(static_cast<int>(id))));
    _combos.setCombos(std::move(table));
    HUDManager::instance().setupCombos(_combos.combos());
}

// A value that is no number, or a negative one, is said with the key and read as 0 (a bonus as 1).
void GameStatsManager::readSave(const nlohmann::ordered_json& saveObject) {
    const platform::codec::DataReader save(saveObject, std::string(SaveGame::SAVE_KEY));
    if (const std::optional<platform::codec::DataReader> stats = save.optionalObject(SAVE_KEY)) {
        _stats = stats->value();
        _records.read(*stats);
        _runDistanceBonus = stats->realIn(DISTANCE_BONUS, 0, MAX_REAL, 1);
        _runGoldValueBonus = stats->realIn(GOLD_VALUE_BONUS, 0, MAX_REAL, 1);
        _runScoreBonus = stats->realIn(SCORE_BONUS, 0, MAX_REAL, 1);
        _unseenAchievements = stats->integerIn(UNSEEN_ACHIEVEMENTS, 0, std::numeric_limits<int>::max(), 0);
    }
    for (const std::string& fault : save.faults())
        platform::codec::report(SaveGame::SAVE_KEY, "{}; it starts from 0", fault);
}

void GameStatsManager::writeSave(nlohmann::ordered_json& saveObject) const {
    nlohmann::ordered_json stats = _stats;
    _records.write(stats);
    stats[std::string(DISTANCE_BONUS)] = _runDistanceBonus;
    stats[std::string(GOLD_VALUE_BONUS)] = _runGoldValueBonus;
    stats[std::string(SCORE_BONUS)] = _runScoreBonus;
    stats[std::string(UNSEEN_ACHIEVEMENTS)] = _unseenAchievements;
    saveObject[std::string(SAVE_KEY)] = std::move(stats);
}

void GameStatsManager::erase() {
    reset();
    _stats = nlohmann::ordered_json::object();
    _records.clear();
    _runDistanceBonus = _runGoldValueBonus = _runScoreBonus = 1;
    _unseenAchievements = 0;
}

void GameStatsManager::reset() {
    ManagerTrace::note(NAME, "reset");
    clearRun();
    _coinSound.stop();
}

void GameStatsManager::update() {
    const double now = _gameplayClock ? _gameplayClock->time() : 0;
    if (const ComboData* combo = _combos.evaluate(now)) {
        payCombo(*combo);
        _coinSound.fade();
    }
    _coinSound.advance(_gameplayClock ? _gameplayClock->deltaTime() : 0);
}

void GameStatsManager::countPlayerMove(double dx, int playState) {
    if (playState == GameplayManager::STATE_STARTING) return;
    const double metres = dx * Constants::PIXELS_TO_METERS_FACTOR * _runDistanceBonus;
    _runDistance += metres;
    _records.add(Total::DISTANCE, metres);
    showDistance();
}

void GameStatsManager::addTime(double seconds) {
    _runTime += seconds;
    _records.add(Total::TIME, seconds);
    _records.offer(Best::TIME, _runTime);
}

void GameStatsManager::addGoldValue(int value) {
    addRunGold(value * _runGoldValueBonus);
    _records.add(Total::GOLD_VALUE, value);
    _records.offer(Best::GOLD_VALUE, _runGoldValue);
}

void GameStatsManager::addScore(int points) {
    _runScore += points * _runScoreBonus;
    _records.offer(Best::SCORE, _runScore);
}

void GameStatsManager::onPlayerPositionChanged(Event& event) {
    ManagerTrace::heard(NAME, event);
    if (const auto* move = event.data<const PositionUpdateData>())
        countPlayerMove(move->dx, GameplayManager::instance().playState());
}

// The best distance is taken here only: a run lost without a death keeps the one before.
void GameStatsManager::onPlayerDied(Event& event) {
    ManagerTrace::heard(NAME, event);
    _records.add(Total::DEATHS);
    _records.offer(Best::DISTANCE, _runDistance);
}

// Hazards and power-ups count nothing but raise the coin sound too, as every met token does.
void GameStatsManager::onTokenCollision(Event& event) {
    ManagerTrace::heard(NAME, event);
    const Token* token = event.data<const Token>();
    if (!token) return;
    if (token->targetType() == Constants::TOKEN_TYPE_COIN) countCoin(*token);
    _coinSound.raise();
}

void GameStatsManager::onGoldCoinCollisionWhileMagnetOn(Event& event) {
    ManagerTrace::heard(NAME, event);
    ++_runGoldCoinsWithMagnet;
    _records.add(Total::GOLD_COINS_MAGNET);
}

// Sent only when the magnet switches on from off, not when a pickup lengthens it.
void GameStatsManager::onMagnetActivated(Event& event) {
    ManagerTrace::heard(NAME, event);
    _runGoldCoinsWithMagnet = 0;
}

void GameStatsManager::onSecondChanceActivated(Event& event) {
    ManagerTrace::heard(NAME, event);
    ++_runSecondChanceSaves;
    _records.add(Total::SECOND_CHANCE_SAVES);
}

void GameStatsManager::onPowerUpUpgradePurchased(Event& event) {
    ManagerTrace::heard(NAME, event);
    _records.add(Total::UPGRADES);
}

void GameStatsManager::onPowerUpUpgradePurchaseCancelled(Event& event) {
    ManagerTrace::heard(NAME, event);
    _records.add(Total::UPGRADES, -1);
}

void GameStatsManager::onMountPurchased(Event& event) {
    ManagerTrace::heard(NAME, event);
}

void GameStatsManager::onMountPurchaseCancelled(Event& event) {
    ManagerTrace::heard(NAME, event);
}

void GameStatsManager::countCoin(const Token& token) {
    switch (token.targetId()) {
    case Constants::TOKEN_COIN_GOLD: countGoldCoin(); return;
    case Constants::TOKEN_COIN_RUBY: _records.add(Total::RUBIES); return;
    case Constants::TOKEN_COIN_EMERALD: _records.add(Total::EMERALDS); return;
    case Constants::TOKEN_COIN_TOPAZ: _records.add(Total::TOPAZES); return;
    case Constants::TOKEN_COIN_WHITE_PEARL: _records.add(Total::WHITE_PEARLS); return;
    case Constants::TOKEN_COIN_BLACK_PEARL: countBlackPearl(); return;
    case Constants::TOKEN_COIN_GOLDFISH: _records.add(Total::GOLDFISH); return;
    case Constants::TOKEN_COIN_PARROT: _records.add(Total::PARROTS); return;
    default: return;
    }
}

void GameStatsManager::countGoldCoin() {
    ++_runGoldCoins;
    _records.add(Total::GOLD_COINS);
    _records.offer(Best::GOLD_COINS, _runGoldCoins);
    _combos.addGoldCoin(_gameplayClock ? _gameplayClock->time() : 0);
}

void GameStatsManager::countBlackPearl() {
    ++_runBlackPearls;
    _records.add(Total::BLACK_PEARLS);
    _records.offer(Best::BLACK_PEARLS, _runBlackPearls);
    HUDManager::instance().setBlackPearls(_runBlackPearls);
}

// A combo's bonuses are added as they stand, past every run bonus and total. The bests take them at once: a
// combo paid after the run's last coin would otherwise leave a best below the run's own result.
void GameStatsManager::payCombo(const ComboData& combo) {
    HUDManager::instance().showCombo(combo.id);
    if (combo.id == MEGA_COMBO_ID) _records.add(Total::MEGA_COMBOS);
    addRunGold(combo.goldBonus);
    _runScore += combo.scoreBonus;
    _records.offer(Best::GOLD_VALUE, _runGoldValue);
    _records.offer(Best::SCORE, _runScore);
    GameplayManager::instance().playSound(_comboSoundId);
}

// The run's gold is credited to the balance at the death; what still comes in while the character falls (a combo
// falling due, coins the magnet pulls in) is credited as it comes, so the level end shows what the player owns.
void GameStatsManager::addRunGold(double gold) {
    const int before = runGoldValue();
    _runGoldValue += gold;
    HUDManager::instance().setCoins(runGoldValue());
    if (!GameplayManager::instance().died()) return;
    BillingManager& billing = BillingManager::instance();
    billing.setStandardCurrencyCredits(billing.standardCurrencyCredits() + runGoldValue() - before);
}

// The HUD's distance follows at most every HUD_UPDATE_DISTANCE_INTERVAL of the game clock.
void GameStatsManager::showDistance() {
    const double now = _gameClock ? _gameClock->time() : 0;
    if (now - _lastDistanceShown < HUD_UPDATE_DISTANCE_INTERVAL) return;
    _lastDistanceShown = now;
    HUDManager::instance().setDistance(_runDistance);
}

void GameStatsManager::clearRun() {
    _runDistance = _runGoldValue = _runScore = _runTime = 0;
    _runGoldCoins = _runBlackPearls = _runSecondChanceSaves = _runGoldCoinsWithMagnet = 0;
    _lastDistanceShown = 0;
    _combos.reset();
}

}   // namespace tidewhistle
