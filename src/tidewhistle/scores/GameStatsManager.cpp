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
#include "tidewhistle/time/Time.h"

#include <limits>
#include <string>

namespace tidewhistle {

namespace {

// The keys of the save's "stats" that this build keeps; the others are written back as they were read.
constexpr std::string_view DISTANCE = "_A_XR_ACC_distance";
constexpr std::string_view TIME = "_A_XR_ACC_time";
constexpr std::string_view RUNS = "_A_XR_ACC_runs";
constexpr std::string_view DEATHS = "_A_XR_ACC_deaths";
constexpr std::string_view DISTANCE_RECORD = "_A_1R_MAX_distance";
constexpr std::string_view GOLD_VALUE_RECORD = "_A_1R_MAX_goldValue";
constexpr std::string_view TIME_RECORD = "_A_1R_MAX_time";

constexpr double MAX_REAL = std::numeric_limits<double>::max();
constexpr int MAX_INT = std::numeric_limits<int>::max();

}   // namespace

void GameStatsManager::init() {
    Game& game = Game::instance();
    init(game.time(), game);
    readSave(game.saveObject());
}

void GameStatsManager::init(const Time& gameClock, platform::scene::EventDispatcher& game) {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    _gameClock = &gameClock;
    GameplayManager& run = GameplayManager::instance();
    run.addEventListener(Constants::EVENT_PLAYER_POSITION_CHANGED, this, &GameStatsManager::onPlayerPositionChanged);
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this, &GameStatsManager::onEvent);
    run.addEventListener(Constants::EVENT_PLAYER_DIED, this, &GameStatsManager::onPlayerDied);
    run.addEventListener(Constants::EVENT_SECOND_CHANCE_ACTIVATED, this, &GameStatsManager::onEvent);
    for (const auto type :
         {Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED,
          Constants::EVENT_MOUNT_PURCHASED, Constants::EVENT_MOUNT_PURCHASE_CANCELLED})
        game.addEventListener(type, this, &GameStatsManager::onEvent);
}

// A value that is no number, or a negative one, is said with the key and read as 0.
void GameStatsManager::readSave(const nlohmann::ordered_json& saveObject) {
    const platform::codec::DataReader save(saveObject, std::string(SaveGame::SAVE_KEY));
    if (const std::optional<platform::codec::DataReader> stats = save.optionalObject(SAVE_KEY)) {
        _stats = stats->value();
        _totalDistance = stats->realIn(DISTANCE, 0, MAX_REAL, 0);
        _totalTime = stats->realIn(TIME, 0, MAX_REAL, 0);
        _totalRuns = stats->integerIn(RUNS, 0, MAX_INT, 0);
        _totalDeaths = stats->integerIn(DEATHS, 0, MAX_INT, 0);
        _distanceRecord = stats->realIn(DISTANCE_RECORD, 0, MAX_REAL, 0);
        _goldValueRecord = stats->realIn(GOLD_VALUE_RECORD, 0, MAX_REAL, 0);
        _timeRecord = stats->realIn(TIME_RECORD, 0, MAX_REAL, 0);
    }
    for (const std::string& fault : save.faults())
        platform::codec::report(SaveGame::SAVE_KEY, "{}; it starts from 0", fault);
}

void GameStatsManager::writeSave(nlohmann::ordered_json& saveObject) const {
    nlohmann::ordered_json stats = _stats;
    stats[std::string(DISTANCE)] = _totalDistance;
    stats[std::string(TIME)] = _totalTime;
    stats[std::string(RUNS)] = _totalRuns;
    stats[std::string(DEATHS)] = _totalDeaths;
    stats[std::string(DISTANCE_RECORD)] = _distanceRecord;
    stats[std::string(GOLD_VALUE_RECORD)] = _goldValueRecord;
    stats[std::string(TIME_RECORD)] = _timeRecord;
    saveObject[std::string(SAVE_KEY)] = std::move(stats);
}

void GameStatsManager::erase() {
    reset();
    _stats = nlohmann::ordered_json::object();
    _totalDistance = _totalTime = _distanceRecord = _goldValueRecord = _timeRecord = 0;
    _totalRuns = _totalDeaths = 0;
    _runDistanceBonus = _runGoldValueBonus = _runScoreBonus = 1;
}

void GameStatsManager::reset() {
    _runDistance = _runTime = 0;
    _runGoldValue = _runBlackPearls = _runScore = 0;
    _lastDistanceShown = 0;
}

void GameStatsManager::countPlayerMove(double dx, int playState) {
    if (playState == GameplayManager::STATE_STARTING) return;
    const double metres = dx * Constants::PIXELS_TO_METERS_FACTOR * _runDistanceBonus;
    _runDistance += metres;
    _totalDistance += metres;
    showDistance();
}

void GameStatsManager::addTime(double seconds) {
    _runTime += seconds;
    _totalTime += seconds;
    if (_runTime > _timeRecord) _timeRecord = _runTime;
}

// The run's gold is credited to the balance at the death; what still comes in while the character falls (coins
// the magnet pulls in) is credited as it comes, so the level end shows what the player owns.
void GameStatsManager::addGoldValue(int value) {
    const int added = static_cast<int>(value * _runGoldValueBonus);
    _runGoldValue += added;
    if (_runGoldValue > _goldValueRecord) _goldValueRecord = _runGoldValue;
    if (!GameplayManager::instance().died()) return;
    BillingManager& billing = BillingManager::instance();
    billing.setStandardCurrencyCredits(billing.standardCurrencyCredits() + added);
}

void GameStatsManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

void GameStatsManager::onPlayerPositionChanged(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
    if (const auto* move = event.data<const PositionUpdateData>())
        countPlayerMove(move->dx, GameplayManager::instance().playState());
}

void GameStatsManager::onPlayerDied(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
    ++_totalDeaths;
    if (_runDistance > _distanceRecord) _distanceRecord = _runDistance;
}

// The HUD's distance follows at most every HUD_UPDATE_DISTANCE_INTERVAL of the game clock.
void GameStatsManager::showDistance() {
    const double now = _gameClock ? _gameClock->time() : 0;
    if (now - _lastDistanceShown < HUD_UPDATE_DISTANCE_INTERVAL) return;
    _lastDistanceShown = now;
    HUDManager::instance().setDistance(_runDistance);
}

}   // namespace tidewhistle
