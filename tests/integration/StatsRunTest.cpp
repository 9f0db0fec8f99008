#include "AutoPlayer.h"
#include "HeadlessGame.h"
#include "Taps.h"

#include "../support/TemporaryDirectory.h"
#include "ostrane/Random.h"
#include "ostrane/UniformRandom.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/scores/GameStatsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::GameStatsManager;
using Total = GameStatsManager::Total;

namespace {

constexpr std::uint64_t STATS_SEED = 11;
constexpr double RUN_TIME_LIMIT = 400;   // seconds of the gameplay clock

// What one run left in the statistics, read at its level end.
struct RunFigures {
    double distance;
    int goldValue;
    int score;
    double time;
    double goldCoins;   // the total's growth in the run
};

HeadlessGameOptions onData(const testsupport::TemporaryDirectory& data) {
    HeadlessGameOptions options;
    options.dataDir = data.path();
    return options;
}

GameStatsManager& stats() {
    return GameStatsManager::instance();
}

// One run from the play button to its level end; a player who catches only the first few ropes makes a short one.
RunFigures playRun(HeadlessGame& game, int ropesToCatch = -1) {
    const double coinsBefore = stats().records().total(Total::GOLD_COINS);
    EXPECT_TRUE(tapPlay(game));
    AutoPlayer player(game.app());
    if (ropesToCatch >= 0) player.releaseAlwaysAt(0.3, ropesToCatch);
    while (!HeadlessGame::isCurrent(Constants::GAME_STATE_LEVEL_END) &&
           GameplayManager::instance().time().time() < RUN_TIME_LIMIT) {
        player.play();
        game.frame();
    }
    EXPECT_TRUE(game.runUntilState(Constants::GAME_STATE_LEVEL_END));
    return {stats().runDistance(), stats().runGoldValue(), stats().runScore(), stats().runTime(),
            stats().records().total(Total::GOLD_COINS) - coinsBefore};
}

}   // namespace

// Two seeded runs, a long one and a short one, then the program starts again on the same data: the totals are the
// two runs' sums, the bests the first run's, and both runs and deaths are counted.
TEST(StatsAcrossRuns, TotalsAndBestsOfTwoRunsSurviveARestart) {
    testsupport::TemporaryDirectory data("tw-stats");
    RunFigures first{}, second{};
    {
        HeadlessGame game(onData(data));
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        tidewhistle::Game::prng() = ostrane::Random(static_cast<std::int64_t>(STATS_SEED));
        ostrane::UniformRandom::instance().seed(STATS_SEED);
        first = playRun(game);
        second = playRun(game, 1);
        EXPECT_EQ(stats().sessionRuns(), 2);
    }
    ASSERT_GT(first.distance, second.distance) << "the second run is meant to be the shorter";
    ASSERT_GT(first.goldCoins, 0);

    HeadlessGame game(onData(data));
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
    const GameStatsManager& read = stats();
    EXPECT_EQ(read.sessionRuns(), 0) << "a new launch counts its own";
    EXPECT_EQ(read.totalRuns(), 2);
    EXPECT_EQ(read.totalDeaths(), 2);
    EXPECT_NEAR(read.totalDistance(), first.distance + second.distance, 1e-6);
    EXPECT_NEAR(read.records().total(Total::TIME), first.time + second.time, 1e-6);
    EXPECT_EQ(read.records().total(Total::GOLD_COINS), first.goldCoins + second.goldCoins);
    EXPECT_DOUBLE_EQ(read.distanceRecord(), std::max(first.distance, second.distance));
    EXPECT_EQ(read.goldValueRecord(), std::max(first.goldValue, second.goldValue));
    EXPECT_EQ(read.scoreRecord(), std::max(first.score, second.score));
    EXPECT_DOUBLE_EQ(read.timeRecord(), std::max(first.time, second.time));
}
