#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace tidewhistle {

class Time;

// The statistics of the run and of all runs, the records, the coin combos and the achievements with their
// rewards; the score service gets the best results. All of it is kept in the save under "stats".
class GameStatsManager final : public platform::scene::EventDispatcher,
                               public platform::runtime::Singleton<GameStatsManager> {
public:
    explicit GameStatsManager(Lock) {}

    void init();   // its listeners, then its save sub-object
    // Its listeners on the run, the course and the given game events, timed by the given game clock.
    void init(const Time& gameClock, platform::scene::EventDispatcher& game);
    void readSave(const nlohmann::ordered_json& saveObject);   // a broken value is said and read as 0
    void writeSave(nlohmann::ordered_json& saveObject) const;
    void erase();                         // every total and record back to 0; nothing is stored
    void reset();                         // the run's values back to 0
    void update() {}                      // the coin combos' evaluation, once they exist
    void checkLevelEndAchievements() {}   // the time and distance achievements, then the best results
    void clearUnseenAchievements() {}

    // One move of the player by dx world units, counted in metres unless the run is still in its opening.
    void countPlayerMove(double dx, int playState);
    void addTime(double seconds);   // played time of the run and of all runs

    // The run's results, read at a death and at the end of a run.
    double runDistance() const { return _runDistance; }             // metres
    void setRunDistance(double metres) { _runDistance = metres; }   // a head start's distance
    int runGoldValue() const { return _runGoldValue; }
    int runBlackPearls() const { return _runBlackPearls; }
    int runScore() const { return _runScore; }
    double runTime() const { return _runTime; }   // seconds

    // A met coin's award (CoinManager): its gold value v and its score p, times the run's bonuses.
    void addGoldValue(int value);
    void addScore(int points) { _runScore += static_cast<int>(points * _runScoreBonus); }

    // Factors of the run's distance, gold value and score, 1 by default; rewards change them.
    double runDistanceBonus() const { return _runDistanceBonus; }
    void setRunDistanceBonus(double bonus) { _runDistanceBonus = bonus; }
    double runGoldValueBonus() const { return _runGoldValueBonus; }
    void setRunGoldValueBonus(double bonus) { _runGoldValueBonus = bonus; }
    double runScoreBonus() const { return _runScoreBonus; }
    void setRunScoreBonus(double bonus) { _runScoreBonus = bonus; }

    // All runs: how many were started (saved) and since this launch, how far they went and the single-run bests.
    int totalRuns() const { return _totalRuns; }
    void setTotalRuns(int runs) { _totalRuns = runs; }
    void addTotalRuns(int runs = 1) { setTotalRuns(_totalRuns + runs); }
    int sessionRuns() const { return _sessionRuns; }
    void setSessionRuns(int) { ++_sessionRuns; }              // counts one run up, whatever the value
    double totalDistance() const { return _totalDistance; }   // metres, the present run's included
    double totalTime() const { return _totalTime; }           // seconds
    int totalDeaths() const { return _totalDeaths; }
    double distanceRecord() const { return _distanceRecord; }   // taken at a death
    int goldValueRecord() const { return static_cast<int>(_goldValueRecord); }
    double timeRecord() const { return _timeRecord; }

    static constexpr std::string_view NAME = "GameStatsManager";
    static constexpr std::string_view SAVE_KEY = "stats";
    static constexpr double HUD_UPDATE_DISTANCE_INTERVAL = 0.08;   // seconds of the game clock

private:
    void onEvent(platform::scene::Event& event);
    void onPlayerPositionChanged(platform::scene::Event& event);
    void onPlayerDied(platform::scene::Event& event);
    void showDistance();

    const Time* _gameClock = nullptr;   // not owned
    // The sub-object as read, so that what this build does not keep yet is written back unchanged.
    nlohmann::ordered_json _stats = nlohmann::ordered_json::object();
    double _runDistance = 0;
    int _runGoldValue = 0;
    int _runBlackPearls = 0;
    int _runScore = 0;
    double _runTime = 0;
    double _runDistanceBonus = 1;
    double _runGoldValueBonus = 1;
    double _runScoreBonus = 1;
    double _lastDistanceShown = 0;   // game time of the HUD's last distance
    int _totalRuns = 0;
    int _sessionRuns = 0;
    int _totalDeaths = 0;
    double _totalDistance = 0;
    double _totalTime = 0;
    double _distanceRecord = 0;
    double _goldValueRecord = 0;
    double _timeRecord = 0;
};

}   // namespace tidewhistle
