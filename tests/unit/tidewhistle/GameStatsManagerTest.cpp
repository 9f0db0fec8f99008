/*
 * Posts moves, deaths, coins and clock readings to the statistics and compares three kinds of
 * figures: those of the run, the all-time totals and the bests. The main fixture hands the
 * statistics two clocks and a dispatcher of its own; its helpers set the time, send an event or
 * play a frame, and whatever depends on elapsed time is settled only when a frame is played. A
 * second fixture adds the power-ups for the magnet's count, and the last test reads damaged saves
 * with no fixture. The statistics are one shared instance whose totals outlive a reset, so several
 * checks compare growth and not absolute values.
 */
#include "PowerUpFixture.h"
#include "SilentSounds.h"
#include "TokenFixture.h"

#include "ostrane/AudioInstance.h"
#include "platform/runtime/Singletons.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/billing/BillingManager.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/gameplay/PositionUpdateData.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/time/Time.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::ordered_json;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::GameStatsManager;
using Total = GameStatsManager::Total;
using Best = GameStatsManager::Best;

namespace {

// The statistics listening to the run, on clocks and game events of the test's own, with combos of 2 (id 0),
// 4 (id 1), 6 (id 2) and 8 (id 3, the mega combo) and the two sounds they play, silent.
class GameStatsManagerTest : public TokenFixture {
protected:
    // The `stats` reference is bound by its member initializer before this body runs. The sounds
    // are checked with EXPECT because the returning ASSERT macros cannot be used in a constructor.
    GameStatsManagerTest() {
        EXPECT_TRUE(loadSilentSounds(sounds, {{"pick_coin_z", true}, {"combo"}}));
        gameClock.resume();
        gameplayClock.resume();
        // The statistics go on using these clocks and this dispatcher after the call: the helpers
        // below merely set the fixture's clock, and the next event or update acts on that reading.
        stats.init(COMBOS, gameClock, gameplayClock, game);
    }

    // The data lives on this function's stack, so it is valid only while the dispatch runs.
    void move(double dx) {
        tidewhistle::PositionUpdateData data;
        data.dx = dx;
        GameplayManager::instance().dispatchEventWith(Constants::EVENT_PLAYER_POSITION_CHANGED, &data);
    }
    // The state changes before the event goes out, so listeners already find the run in
    // STATE_DIED. Nothing here sets it back: moves made after a death and a reset still happen in
    // that state, and they still count.
    void die() {
        GameplayManager::instance().setPlayState(GameplayManager::STATE_DIED);
        GameplayManager::instance().dispatchEventWith(Constants::EVENT_PLAYER_DIED);
    }
    // The collision happens at whatever time the clock shows, so a test that cares about the time
    // sets it first, as goldCoinAt does.
    void meet(int targetType, int targetId) {
        tidewhistle::Token& token = makeToken(10, 10, targetId, targetType);
        token.setTargetId(targetId);
        tidewhistle::LevelManager::instance().dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, &token);
    }
    // This only lets the coin be noted at that time. Whether a chain pays is decided in a later
    // frameAt.
    void goldCoinAt(double time) {
        gameplayClock.setTime(time);
        meet(Constants::TOKEN_TYPE_COIN, Constants::TOKEN_COIN_GOLD);
    }
    // One frame's last sub-step at the given time of the run.
    void frameAt(double time, double step = 0) {
        // Putting the clock one step back and then advancing it makes it end on `time` with a last
        // step of exactly `step`: frameAt(2, 0.25) goes from 1.75 to 2. With the default step of 0
        // no sound fades.
        gameplayClock.setTime(time - step);
        gameplayClock.update(step);
        stats.update();
    }

    // The quantity is compared with the coins that followed another one in time, which is one less
    // than the coins taken: three coins reach quantity 2 and nine coins reach 8.
    inline static const ordered_json COMBOS = {
        {"combos",
         {{"combo",
           {
               {{"id", 0}, {"quantity", 2}, {"bonus-gold", 5}, {"bonus-score", 50}, {"text", "a"}},
               {{"id", 1}, {"quantity", 4}, {"bonus-gold", 20}, {"bonus-score", 100}, {"text", "b"}},
               {{"id", 2}, {"quantity", 6}, {"bonus-gold", 50}, {"bonus-score", 200}, {"text", "c"}},
               {{"id", 3}, {"quantity", 8}, {"bonus-gold", 90}, {"bonus-score", 400}, {"text", "d"}},
           }}}}};

    testsupport::TemporaryDirectory sounds;
    tidewhistle::Time gameClock;
    tidewhistle::Time gameplayClock;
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
        // The bonus is set before the reset and still applies after it, so a reset clears the
        // run's distance but keeps the bonus: 40 / 20 * 1.5 gives 3 metres.
        stats.setRunDistanceBonus(c.bonus);
        // The total survives the reset and grows from case to case, so only its growth can be
        // compared.
        const double total = stats.totalDistance();
        stats.reset();
        stats.countPlayerMove(c.dx, c.playState);
        EXPECT_DOUBLE_EQ(stats.runDistance(), c.metres) << c.what;
        EXPECT_DOUBLE_EQ(stats.totalDistance() - total, c.metres) << c.what;
    }
}

TEST_F(GameStatsManagerTest, TheRunsPositionEventsAddUpAndTheBestDistanceIsTakenAtADeath) {
    // The two moves make (40 + 60) / 20 = 5 metres. The second run below adds 20 / 20 = 1, which
    // brings the total to 6 and leaves the best at 5.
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

TEST_F(GameStatsManagerTest, EachCoinKindCountsIntoItsOwnTotalAndOtherTokensCountNothing) {
    struct Case {
        const char* what;
        int targetType, targetId;
        Total counted;
    };
    const int COIN = Constants::TOKEN_TYPE_COIN;
    const Case cases[] = {
        {"gold coin", COIN, Constants::TOKEN_COIN_GOLD, Total::GOLD_COINS},
        {"ruby", COIN, Constants::TOKEN_COIN_RUBY, Total::RUBIES},
        {"emerald", COIN, Constants::TOKEN_COIN_EMERALD, Total::EMERALDS},
        {"topaz", COIN, Constants::TOKEN_COIN_TOPAZ, Total::TOPAZES},
        {"white pearl", COIN, Constants::TOKEN_COIN_WHITE_PEARL, Total::WHITE_PEARLS},
        {"black pearl", COIN, Constants::TOKEN_COIN_BLACK_PEARL, Total::BLACK_PEARLS},
        {"goldfish", COIN, Constants::TOKEN_COIN_GOLDFISH, Total::GOLDFISH},
        {"parrot", COIN, Constants::TOKEN_COIN_PARROT, Total::PARROTS},
    };
    for (const Case& c : cases) {
        // This has to be a copy, since a reference would follow the new counts and each difference
        // would be 0.
        const tidewhistle::StatsRecords before = stats.records();
        meet(c.targetType, c.targetId);
        // Walking the totals by number relies on the enumerators being contiguous from 0 with
        // MEGA_COMBOS last. A total added after it would go unchecked.
        for (int total = 0; total <= static_cast<int>(Total::MEGA_COMBOS); ++total) {
            const auto t = static_cast<Total>(total);
            EXPECT_EQ(stats.records().total(t) - before.total(t), t == c.counted ? 1 : 0)
                << c.what << " and " << tidewhistle::StatsRecords::key(t);
        }
    }
    const tidewhistle::StatsRecords before = stats.records();
    // A coin of an id without a total counts nothing, and neither does a coin's id on a hazard or
    // a power-up: the type has to match as well as the id.
    meet(COIN, 13);
    meet(Constants::TOKEN_TYPE_HAZARD, Constants::TOKEN_COIN_GOLD);
    meet(Constants::TOKEN_TYPE_POWER_UP, Constants::TOKEN_COIN_BLACK_PEARL);
    for (int total = 0; total <= static_cast<int>(Total::MEGA_COMBOS); ++total)
        EXPECT_EQ(stats.records().total(static_cast<Total>(total)), before.total(static_cast<Total>(total)));
    // The single black pearl of the table is the only one counted, and its best is taken at once,
    // without a death.
    EXPECT_EQ(stats.runBlackPearls(), 1);
    EXPECT_EQ(stats.blackPearlsRecord(), 1);
}

TEST_F(GameStatsManagerTest, CoinAwardsTakeTheRunBonusesWhileTheTotalsTakeTheBareValueAndBestsOnlyGrow) {
    stats.setRunGoldValueBonus(2);
    stats.setRunScoreBonus(1.5);
    // The run takes 5 * 2 = 10 gold and 63 * 1.5 = 94.5 score, read as 94, while the gold total
    // takes the plain 5.
    stats.addGoldValue(5);
    stats.addScore(63);
    EXPECT_EQ(stats.runGoldValue(), 10);
    EXPECT_DOUBLE_EQ(stats.records().total(Total::GOLD_VALUE), 5);
    EXPECT_EQ(stats.runScore(), 94);
    EXPECT_EQ(stats.scoreRecord(), 94) << "a run score of 94.5 is a best of 94";
    EXPECT_EQ(stats.goldValueRecord(), 10);

    stats.reset();
    stats.addGoldValue(5);
    EXPECT_EQ(stats.goldValueRecord(), 10) << "an equal run value is no new best";
    stats.addTime(3);
    stats.addTime(4);
    EXPECT_DOUBLE_EQ(stats.timeRecord(), 7);
    // The second run's 2 seconds stay below the best of 3 + 4 = 7, but the total still adds them
    // and reaches 9.
    stats.reset();
    stats.addTime(2);
    EXPECT_DOUBLE_EQ(stats.timeRecord(), 7);
    EXPECT_DOUBLE_EQ(stats.records().total(Total::TIME), 9);
}

TEST_F(GameStatsManagerTest, AChainOfGoldCoinsPaysTheLargestComboItReachesPastTheRunsBonuses) {
    stats.setRunGoldValueBonus(2);
    for (double time : {10.0, 10.2, 10.4, 10.6, 10.8})   // a count of 4: combo 1
        goldCoinAt(time);
    meet(Constants::TOKEN_TYPE_COIN, Constants::TOKEN_COIN_RUBY);   // other tokens neither break nor add
    EXPECT_EQ(stats.comboCount(), 4);
    // The last coin fell at 10.8, so at 11.7 only 0.9 seconds have passed and the chain is still
    // open. At 11.8 the full second is up and it pays.
    frameAt(11.7);
    EXPECT_EQ(stats.runGoldValue(), 0) << "weighed a second after the last coin";
    frameAt(11.8);
    // The run's gold bonus of 2 would make this 40. A combo's gold and score go to the run without
    // the bonuses.
    EXPECT_EQ(stats.runGoldValue(), 20) << "the combo's gold as it stands";
    EXPECT_EQ(stats.runScore(), 100);
    EXPECT_EQ(stats.comboCount(), 0);
    EXPECT_EQ(stats.records().total(Total::GOLD_VALUE), 0) << "no total counts a combo";
    EXPECT_EQ(stats.records().total(Total::MEGA_COMBOS), 0);
    EXPECT_EQ(stats.goldValueRecord(), 20) << "a combo after the last coin still makes the best";
    EXPECT_EQ(stats.scoreRecord(), 100);
}

TEST_F(GameStatsManagerTest, OnlyTheMegaComboCountsIntoTheMegaCombos) {
    // Nine coins give a count of 8. Only the largest combo reached is paid, so the gold is 90 and
    // not the sum of all four.
    for (int i = 0; i < 9; ++i) goldCoinAt(20 + 0.1 * i);
    frameAt(30);
    EXPECT_EQ(stats.runGoldValue(), 90);
    EXPECT_EQ(stats.records().total(Total::MEGA_COMBOS), 1);
}

TEST_F(GameStatsManagerTest, AComboFallingDueAfterTheDeathIsCreditedToTheBalanceAsWell) {
    tidewhistle::BillingManager& billing = tidewhistle::BillingManager::instance();
    billing.setStandardCurrencyCredits(100);
    // Three coins half a second apart still form one chain, with a count of 2 and so 5 gold, due
    // at 7.
    goldCoinAt(5);
    goldCoinAt(5.5);
    goldCoinAt(6);
    stats.addGoldValue(7);
    die();
    // The balance is credited with the run's 7 gold here, before the chain is due. The 5 that
    // follow in the next frame must therefore reach both figures: 7 + 5 = 12 for the run and 107 +
    // 5 = 112 for the balance.
    billing.setStandardCurrencyCredits(billing.standardCurrencyCredits() + stats.runGoldValue());   // the game's credit
    EXPECT_EQ(billing.standardCurrencyCredits(), 107);
    frameAt(7);
    EXPECT_EQ(stats.runGoldValue(), 12);
    EXPECT_EQ(billing.standardCurrencyCredits(), 112) << "what the results show is what the player owns";
}

TEST_F(GameStatsManagerTest, TheCoinShimmerStartsOnceAndFadesOverHalfASecondAfterTheLastToken) {
    // Each coin sets the volume back to 1 and the frame after it takes off 0.03 / 0.5, so the
    // sound stands at 0.94 after each round instead of sinking over the ten.
    for (int i = 0; i < 10; ++i) {
        goldCoinAt(1 + 0.03 * i);
        frameAt(1 + 0.03 * i, 0.03);
    }
    ASSERT_TRUE(stats.coinSound().playing());
    EXPECT_NEAR(stats.coinSound().volume(), 1 - 0.03 / 0.5, 1e-9) << "loud again at each coin";
    meet(Constants::TOKEN_TYPE_HAZARD, 8);
    frameAt(2, 0.25);
    EXPECT_NEAR(stats.coinSound().volume(), 0.5, 1e-9) << "a hazard raises it too";
    frameAt(2.25, 0.25);
    EXPECT_NEAR(stats.coinSound().volume(), 0, 1e-9);
    EXPECT_TRUE(stats.coinSound().playing()) << "it loops on silently";
    stats.reset();
    EXPECT_FALSE(stats.coinSound().playing());
}

TEST_F(GameStatsManagerTest, SecondChancesAndUpgradesCount) {
    GameplayManager::instance().dispatchEventWith(Constants::EVENT_SECOND_CHANCE_ACTIVATED);
    EXPECT_EQ(stats.runSecondChanceSaves(), 1);
    EXPECT_EQ(stats.records().total(Total::SECOND_CHANCE_SAVES), 1);
    // Three purchases less one cancellation leave 2. These events come from the game's dispatcher,
    // not from the gameplay manager.
    for (int i = 0; i < 3; ++i) game.dispatchEventWith(Constants::EVENT_POWER_UP_UPGRADE_PURCHASED);
    game.dispatchEventWith(Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED);
    EXPECT_EQ(stats.records().total(Total::UPGRADES), 2);
}

TEST_F(GameStatsManagerTest, TotalsBestsAndBonusesComeBackFromTheSaveWithWhatThisBuildDoesNotKeep) {
    ordered_json save = {{"stats", {{"achievements", {{{"id", 3}, {"earned", true}}}}}}};
    stats.readSave(save);
    stats.setTotalRuns(stats.totalRuns() + 2);
    // 200 / 20 makes 10 metres. They become the best only through die() below, which has to come
    // before the save is written.
    stats.countPlayerMove(200, GameplayManager::STATE_FLYING);
    stats.addTime(12.5);
    stats.addGoldValue(7);
    meet(Constants::TOKEN_TYPE_COIN, Constants::TOKEN_COIN_BLACK_PEARL);
    stats.setRunScoreBonus(1.25);
    die();
    // Writing into the object that was read leaves entries alone that the statistics do not keep,
    // such as the achievements.
    stats.writeSave(save);
    EXPECT_EQ(save["stats"]["_A_XR_ACC_runs"], 2) << "counts are written as whole numbers";
    EXPECT_TRUE(save["stats"]["_A_XR_ACC_runs"].is_number_integer());
    // The shared instance goes away here, so the fixture's `stats` must not be used any more; the
    // rest of the test works through `read`.
    platform::runtime::Singletons::destroyAll();

    GameStatsManager& read = GameStatsManager::instance();
    read.readSave(save);
    EXPECT_EQ(read.totalRuns(), 2);
    EXPECT_DOUBLE_EQ(read.totalDistance(), 10);
    EXPECT_DOUBLE_EQ(read.distanceRecord(), 10);
    EXPECT_DOUBLE_EQ(read.records().total(Total::TIME), 12.5);
    EXPECT_DOUBLE_EQ(read.timeRecord(), 12.5);
    EXPECT_EQ(read.goldValueRecord(), 7);
    EXPECT_EQ(read.blackPearlsRecord(), 1);
    EXPECT_EQ(read.totalDeaths(), 1);
    EXPECT_DOUBLE_EQ(read.runScoreBonus(), 1.25);
    // Starting from an empty object shows that the new instance itself carried the achievements
    // along. Comparing ordered_json values takes the order of the keys into account too.
    ordered_json again;
    read.writeSave(again);
    EXPECT_EQ(again, save);
    EXPECT_EQ(again["stats"]["achievements"][0]["id"], 3);

    // After an erase the bests are 0, but a bonus goes back to 1, as it is a factor.
    read.erase();
    read.writeSave(again);
    EXPECT_EQ(again["stats"]["_A_1R_MAX_distance"], 0);
    EXPECT_EQ(again["stats"]["runScoreBonus"], 1);
}

// The statistics beside the power-ups, whose magnet they listen to.
class GameStatsMagnetTest : public PowerUpFixture {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base's, so it has to be called by hand. Empty combo data
        // is enough because no test here plays a chain.
        PowerUpFixture::SetUp();
        stats.init({}, gameClock, clock(), game);
    }
    void pullGoldCoin() {
        powerUp(Constants::POWER_UP_MAGNET)
            .dispatchEventWith(Constants::EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON, &makeToken(10, 10));
    }

    tidewhistle::Time gameClock;
    platform::scene::EventDispatcher game;
    GameStatsManager& stats = GameStatsManager::instance();
};

TEST_F(GameStatsMagnetTest, TheMagnetsCoinsCountFromItsSwitchOnAndALongerMagnetKeepsCounting) {
    tidewhistle::PowerUp& magnet = powerUp(Constants::POWER_UP_MAGNET);
    magnet.setEnabled(true);
    pullGoldCoin();
    pullGoldCoin();
    // Enabling a magnet that is already on leaves the run's count going, so the next coin is the
    // third. Only switching it off and on again starts from 0, while the total keeps all 3 + 1 =
    // 4.
    magnet.setEnabled(true);   // a second pickup while it is on
    pullGoldCoin();
    EXPECT_EQ(stats.runGoldCoinsWithMagnet(), 3);
    magnet.setEnabled(false);
    magnet.setEnabled(true);
    pullGoldCoin();
    EXPECT_EQ(stats.runGoldCoinsWithMagnet(), 1);
    EXPECT_EQ(stats.records().total(Total::GOLD_COINS_MAGNET), 4);
}

TEST(GameStatsManagerSave, ABrokenOrNegativeValueReadsAsZeroWithALineNamingItsKey) {
    struct Case {
        ordered_json stats;
        const char* says;
    };
    // Each case pairs one bad value with a good distance of 40, which shows that a bad value costs
    // only its own entry.
    const Case cases[] = {
        {{{"_A_XR_ACC_runs", -3}, {"_A_XR_ACC_distance", 40}}, "stats > _A_XR_ACC_runs"},
        {{{"_A_1R_MAX_distance", "far"}, {"_A_XR_ACC_distance", 40}}, "stats > _A_1R_MAX_distance: found a text"},
        {{{"_A_XR_ACC_distance", 40}, {"_A_1R_MAX_goldValue", -0.5}}, "stats > _A_1R_MAX_goldValue"},
    };
    for (const Case& c : cases) {
        GameStatsManager& stats = GameStatsManager::instance();
        // The capture must begin before readSave, which reports the bad value while it reads.
        testing::internal::CaptureStderr();
        stats.readSave({{"stats", c.stats}});
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(stats.totalRuns(), 0) << c.says;
        EXPECT_DOUBLE_EQ(stats.distanceRecord(), 0) << c.says;
        EXPECT_EQ(stats.goldValueRecord(), 0) << c.says;
        EXPECT_DOUBLE_EQ(stats.totalDistance(), 40) << "the good values stay: " << c.says;
        EXPECT_NE(reported.find(c.says), std::string::npos) << reported;
        EXPECT_NE(reported.find("it starts from 0"), std::string::npos) << reported;
        // No fixture is involved, so each case drops the shared instance itself and the next one
        // starts from fresh statistics. The checks above are EXPECTs so that this line is reached
        // even when one fails.
        platform::runtime::Singletons::destroyAll();
    }
}

}   // namespace
