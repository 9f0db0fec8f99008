#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/game/SaveSubObject.h"

#include <string_view>

namespace tidewhistle {

// The statistics of the run and of all runs, the records, the coin combos and the achievements with their
// rewards; the score service gets the best results. All of it is kept in the save under "stats".
class GameStatsManager final : public platform::scene::EventDispatcher,
                               public platform::runtime::Singleton<GameStatsManager> {
public:
    explicit GameStatsManager(Lock) {}

    void init();   // its listeners, then its save sub-object
    void erase() { _save.erase(); }
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }
    void checkLevelEndAchievements() {}   // the time and distance achievements, then the best results
    void clearUnseenAchievements() {}

    // The run's results, read at a death and at the end of a run.
    double runDistance() const { return _runDistance; }   // metres
    int runGoldValue() const { return _runGoldValue; }
    int runBlackPearls() const { return _runBlackPearls; }
    int runScore() const { return _runScore; }
    double runTime() const { return _runTime; }   // seconds

    // A met coin's award (CoinManager): its gold value v and its score p, times the run's bonuses.
    void addGoldValue(int value) { _runGoldValue += static_cast<int>(value * _runGoldValueBonus); }
    void addScore(int points) { _runScore += static_cast<int>(points * _runScoreBonus); }

    // Factors of the run's distance, gold value and score, 1 by default; rewards change them.
    double runDistanceBonus() const { return _runDistanceBonus; }
    void setRunDistanceBonus(double bonus) { _runDistanceBonus = bonus; }
    double runGoldValueBonus() const { return _runGoldValueBonus; }
    void setRunGoldValueBonus(double bonus) { _runGoldValueBonus = bonus; }
    double runScoreBonus() const { return _runScoreBonus; }
    void setRunScoreBonus(double bonus) { _runScoreBonus = bonus; }

    static constexpr std::string_view NAME = "GameStatsManager";

private:
    void onEvent(platform::scene::Event& event);

    SaveSubObject _save{"stats"};
    double _runDistance = 0;
    int _runGoldValue = 0;
    int _runBlackPearls = 0;
    int _runScore = 0;
    double _runTime = 0;
    double _runDistanceBonus = 1;
    double _runGoldValueBonus = 1;
    double _runScoreBonus = 1;
};

}   // namespace tidewhistle
