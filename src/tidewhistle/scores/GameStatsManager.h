#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/scores/CoinSound.h"
#include "tidewhistle/scores/ComboChain.h"
#include "tidewhistle/scores/StatsRecords.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace tidewhistle {

class Time;
class Token;

// The statistics of the run and of all runs, the records, the coin combos and the achievements with their
// rewards; the score service gets the best results. All of it is kept in the save under "stats".
class GameStatsManager final : public platform::scene::EventDispatcher,
                               public platform::runtime::Singleton<GameStatsManager> {
public:
    using Total = StatsRecords::Total;
    using Best = StatsRecords::Best;

    explicit GameStatsManager(Lock) {}

    void init();   // the combos of "dat03", its save sub-object, then its listeners
    // The same with the given combo table (decoded "dat03") and game events, on the game's and the run's clocks;
    // nothing is read from the save.
    void init(const nlohmann::ordered_json& combos, const Time& gameClock, const Time& gameplayClock,
              platform::scene::EventDispatcher& game);
    void readSave(const nlohmann::ordered_json& saveObject);   // a broken value is said and read as 0
    void writeSave(nlohmann::ordered_json& saveObject) const;
    void erase();   // every total and best back to 0, the bonuses to 1; nothing is stored
    void reset();   // the run's values, its combo chain and its coin sound, before every run
    // On the last sub-step of a frame: the combo that falls due, then the coin sound's fade by the run's step.
    void update();
    void checkLevelEndAchievements() {}   // the time and distance achievements, then the best results
    void clearUnseenAchievements() {}

    // One move of the player by dx world units, counted in metres unless the run is still in its opening.
    void countPlayerMove(double dx, int playState);
    void addTime(double seconds);   // played time of the run and of all runs
    // A met coin's award (CoinManager): its gold value v, times the gold bonus, and its score, times the score
    // bonus. Gold that comes in after the death is credited to the balance at once.
    void addGoldValue(int value);
    void addScore(int points);

    // The run's results, read at a death and at the end of a run.
    double runDistance() const { return _runDistance; }             // metres
    void setRunDistance(double metres) { _runDistance = metres; }   // a head start's distance
    int runGoldValue() const { return static_cast<int>(_runGoldValue); }
    int runBlackPearls() const { return _runBlackPearls; }
    int runScore() const { return static_cast<int>(_runScore); }
    double runTime() const { return _runTime; }   // seconds
    int comboCount() const { return _combos.count(); }
    int runSecondChanceSaves() const { return _runSecondChanceSaves; }
    int runGoldCoinsWithMagnet() const { return _runGoldCoinsWithMagnet; }   // since the magnet last switched on
    const CoinSound& coinSound() const { return _coinSound; }

    // Factors of the run's distance, gold value and score, 1 by default; rewards change them.
    double runDistanceBonus() const { return _runDistanceBonus; }
    void setRunDistanceBonus(double bonus) { _runDistanceBonus = bonus; }
    double runGoldValueBonus() const { return _runGoldValueBonus; }
    void setRunGoldValueBonus(double bonus) { _runGoldValueBonus = bonus; }
    double runScoreBonus() const { return _runScoreBonus; }
    void setRunScoreBonus(double bonus) { _runScoreBonus = bonus; }

    // All runs: the totals and single-run bests by their keys, and the ones the game reads by name.
    const StatsRecords& records() const { return _records; }
    int totalRuns() const { return static_cast<int>(_records.total(Total::RUNS)); }
    void setTotalRuns(int runs) { _records.setTotal(Total::RUNS, runs); }
    int sessionRuns() const { return _sessionRuns; }   // since the program started; not saved
    void addSessionRun() { ++_sessionRuns; }
    double totalDistance() const { return _records.total(Total::DISTANCE); }   // metres, this run's included
    int totalDeaths() const { return static_cast<int>(_records.total(Total::DEATHS)); }
    double distanceRecord() const { return _records.best(Best::DISTANCE); }   // taken at a death
    int goldValueRecord() const { return static_cast<int>(_records.best(Best::GOLD_VALUE)); }
    int scoreRecord() const { return static_cast<int>(_records.best(Best::SCORE)); }
    int blackPearlsRecord() const { return static_cast<int>(_records.best(Best::BLACK_PEARLS)); }
    double timeRecord() const { return _records.best(Best::TIME); }

    static constexpr std::string_view NAME = "GameStatsManager";
    static constexpr std::string_view SAVE_KEY = "stats";
    static constexpr std::string_view COMBOS_NAME = "dat03";
    static constexpr double HUD_UPDATE_DISTANCE_INTERVAL = 0.08;   // seconds of the game clock
    static constexpr int MEGA_COMBO_ID = 3;

private:
    void listen(platform::scene::EventDispatcher& game);
    void readCombos(const nlohmann::ordered_json& combos);
    void onPlayerPositionChanged(platform::scene::Event& event);
    void onPlayerDied(platform::scene::Event& event);
    void onTokenCollision(platform::scene::Event& event);
    void onGoldCoinCollisionWhileMagnetOn(platform::scene::Event& event);
    void onMagnetActivated(platform::scene::Event& event);
    void onSecondChanceActivated(platform::scene::Event& event);
    void onPowerUpUpgradePurchased(platform::scene::Event& event);
    void onPowerUpUpgradePurchaseCancelled(platform::scene::Event& event);
    void onMountPurchased(platform::scene::Event& event);
    void onMountPurchaseCancelled(platform::scene::Event& event);
    void countCoin(const Token& token);
    void countGoldCoin();
    void countBlackPearl();
    void payCombo(const ComboData& combo);
    void addRunGold(double gold);
    void showDistance();
    void clearRun();

    const Time* _gameClock = nullptr;       // not owned
    const Time* _gameplayClock = nullptr;   // not owned
    // The sub-object as read, so that what this build does not keep yet is written back unchanged.
    nlohmann::ordered_json _stats = nlohmann::ordered_json::object();
    StatsRecords _records;
    ComboChain _combos;
    CoinSound _coinSound;
    int _comboSoundId = -1;
    double _runDistance = 0;
    int _runGoldCoins = 0;
    double _runGoldValue = 0;
    int _runBlackPearls = 0;
    double _runScore = 0;
    double _runTime = 0;
    int _runSecondChanceSaves = 0;
    int _runGoldCoinsWithMagnet = 0;
    double _runDistanceBonus = 1;
    double _runGoldValueBonus = 1;
    double _runScoreBonus = 1;
    double _lastDistanceShown = 0;   // game time of the HUD's last distance
    int _sessionRuns = 0;
    int _unseenAchievements = 0;
};

}   // namespace tidewhistle
