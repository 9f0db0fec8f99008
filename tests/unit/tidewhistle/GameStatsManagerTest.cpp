#include "tidewhistle/scores/GameStatsManager.h"

#include "platform/runtime/Singletons.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/gameplay/PositionUpdateData.h"
#include "tidewhistle/time/Time.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::ordered_json;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::GameStatsManager;

namespace {

// The statistics listening to the run, with a game clock and game events of the test's own.
class GameStatsManagerTest : public ::testing::Test {
protected:
    GameStatsManagerTest() { stats.init(clock, game); }
    ~GameStatsManagerTest() override { platform::runtime::Singletons::destroyAll(); }

    void move(double dx) {
        tidewhistle::PositionUpdateData data;
        data.dx = dx;
        GameplayManager::instance().dispatchEventWith(Constants::EVENT_PLAYER_POSITION_CHANGED, &data);
    }
    void die() { GameplayManager::instance().dispatchEventWith(Constants::EVENT_PLAYER_DIED); }

    tidewhistle::Time clock;
    platform::scene::EventDispatcher game;
    GameStatsManager& stats = GameStatsManager::instance();
};

TEST_F(GameStatsManagerTest, AMoveCountsItsTwentiethsTimesTheBonusExceptInTheOpening) {
    struct Case {
        const char* what;
        double dx, bonus;
        int playState;
        double metres;
    };
    const Case cases[] = {
        {"swinging", 40, 1, GameplayManager::STATE_GRABBING, 2},
        {"with a bonus of 1.5", 40, 1.5, GameplayManager::STATE_RUNNING, 3},
        {"the opening walk", 40, 1, GameplayManager::STATE_STARTING, 0},
        {"dead and falling", 40, 1, GameplayManager::STATE_DIED, 2},
    };
    for (const Case& c : cases) {
        stats.setRunDistanceBonus(c.bonus);
        const double total = stats.totalDistance();
        stats.reset();
        stats.countPlayerMove(c.dx, c.playState);
        EXPECT_DOUBLE_EQ(stats.runDistance(), c.metres) << c.what;
        EXPECT_DOUBLE_EQ(stats.totalDistance() - total, c.metres) << c.what;
    }
}

TEST_F(GameStatsManagerTest, TheRunsPositionEventsAddUpAndTheBestDistanceIsTakenAtADeath) {
    move(40);
    move(60);
    EXPECT_DOUBLE_EQ(stats.runDistance(), 5);
    EXPECT_DOUBLE_EQ(stats.distanceRecord(), 0) << "only a death sets the record";
    die();
    EXPECT_DOUBLE_EQ(stats.distanceRecord(), 5);

    stats.reset();
    move(20);
    die();
    EXPECT_DOUBLE_EQ(stats.distanceRecord(), 5) << "a shorter run keeps it";
    EXPECT_DOUBLE_EQ(stats.totalDistance(), 6);
    EXPECT_EQ(stats.totalDeaths(), 2);
}

TEST_F(GameStatsManagerTest, TotalsAndRecordsComeBackFromTheSaveWithWhatThisBuildDoesNotKeep) {
    ordered_json save = {{"stats", {{"achievements", {{{"id", 3}, {"earned", true}}}}}}};
    stats.readSave(save);
    stats.addTotalRuns();
    stats.setTotalRuns(stats.totalRuns() + 1);
    stats.countPlayerMove(200, GameplayManager::STATE_FLYING);
    stats.addTime(12.5);
    stats.addGoldValue(7);
    die();
    stats.writeSave(save);
    platform::runtime::Singletons::destroyAll();

    GameStatsManager& read = GameStatsManager::instance();
    read.readSave(save);
    EXPECT_EQ(read.totalRuns(), 2);
    EXPECT_DOUBLE_EQ(read.totalDistance(), 10);
    EXPECT_DOUBLE_EQ(read.distanceRecord(), 10);
    EXPECT_DOUBLE_EQ(read.totalTime(), 12.5);
    EXPECT_DOUBLE_EQ(read.timeRecord(), 12.5);
    EXPECT_EQ(read.goldValueRecord(), 7);
    EXPECT_EQ(read.totalDeaths(), 1);
    ordered_json again;
    read.writeSave(again);
    EXPECT_EQ(again, save);
    EXPECT_EQ(again["stats"]["achievements"][0]["id"], 3);
}

TEST(GameStatsManagerSave, ABrokenOrNegativeValueReadsAsZeroWithALineNamingItsKey) {
    struct Case {
        ordered_json stats;
        const char* says;
    };
    const Case cases[] = {
        {{{"_A_XR_ACC_runs", -3}, {"_A_XR_ACC_distance", 40}}, "stats > _A_XR_ACC_runs"},
        {{{"_A_1R_MAX_distance", "far"}, {"_A_XR_ACC_distance", 40}}, "stats > _A_1R_MAX_distance: found a text"},
        {{{"_A_XR_ACC_distance", 40}, {"_A_1R_MAX_goldValue", -0.5}}, "stats > _A_1R_MAX_goldValue"},
    };
    for (const Case& c : cases) {
        GameStatsManager& stats = GameStatsManager::instance();
        testing::internal::CaptureStderr();
        stats.readSave({{"stats", c.stats}});
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(stats.totalRuns(), 0) << c.says;
        EXPECT_DOUBLE_EQ(stats.distanceRecord(), 0) << c.says;
        EXPECT_EQ(stats.goldValueRecord(), 0) << c.says;
        EXPECT_DOUBLE_EQ(stats.totalDistance(), 40) << "the good values stay: " << c.says;
        EXPECT_NE(reported.find(c.says), std::string::npos) << reported;
        EXPECT_NE(reported.find("it starts from 0"), std::string::npos) << reported;
        platform::runtime::Singletons::destroyAll();
    }
}

}   // namespace
