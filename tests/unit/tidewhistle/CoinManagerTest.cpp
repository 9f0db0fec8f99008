/*
 * Checks what a collected token adds to the run's gold and score, and how the coin table behind
 * those amounts is loaded. The fixture loads a small table, makes tokens that point to a coin by
 * type and id, and measures an award as the change in the run's statistics. Power-ups act through
 * values set on the manager beforehand: a bonus and a multiplier that are set together, and a
 * boost factor set on its own. Faulty table entries and tokens that name no coin are reported on
 * stderr and are worth nothing.
 */
#include "TokenFixture.h"

#include "platform/scene/Event.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/coins/CoinManager.h"
#include "tidewhistle/scores/GameStatsManager.h"

#include <string>

using tidewhistle::CoinManager;
using tidewhistle::Constants;
using tidewhistle::GameStatsManager;
using tidewhistle::Token;
using Data = CoinManager::Data;

namespace {

// A coin table of gold (0, worth 1), ruby (1, worth 5) and a heavy coin (2) for the 32-bit wrap, out of order.
class CoinManagerTest : public TokenFixture {
protected:
    CoinManagerTest() {
        // The entries are listed as 1, 0, 2 to show that a coin is found by its id and not by its
        // place in the list.
        coins.load(Data{
            {"coins",
             {{"coin", {{{"id", 1}, {"value", 5}}, {{"id", 0}, {"value", 1}}, {{"id", 2}, {"value", 300000000}}}}}}});
    }

    Token& token(int targetType, int targetId) {
        Token& made = makeToken(10, 10);
        made.setTargetType(targetType);
        made.setTargetId(targetId);
        return made;
    }
    // The gold value and the score that one award adds to the run.
    std::pair<int, int> award(const Token& met, double speedMultiplier) {
        // Taken as differences, because the statistics keep adding up across the awards of one
        // test.
        const int gold = stats.runGoldValue();
        const int score = stats.runScore();
        coins.award(met, speedMultiplier);
        return {stats.runGoldValue() - gold, stats.runScore() - score};
    }

    CoinManager& coins = CoinManager::instance();
    GameStatsManager& stats = GameStatsManager::instance();
};

// The bonus is added before the scaling, and the multipliers touch the score alone. For "all
// three", the ruby gives 5 + 2 = 7 gold; 7 * 3 * 1.5 * 1.1 = 34.65 rounds up to 35, and ten times
// that is 350. For the heavy coin, 3000000000 does not fit in 32 bits and becomes 3000000000 -
// 4294967296 = -1294967296.
TEST_F(CoinManagerTest, ACoinGivesItsValuePlusTheBonusAndTenTimesTheScaledValueRoundedUp) {
    struct Case {
        const char* what;
        int targetType;
        int coin;
        int coinBonus;
        double multiplier;
        double boost;
        double speed;
        int gold;
        int score;
    };
    const int COIN = Constants::TOKEN_TYPE_COIN;
    const Case cases[] = {
        {"gold coin", COIN, 0, 0, 1, 1, 1, 1, 10},
        {"ruby", COIN, 1, 0, 1, 1, 1, 5, 50},
        {"a faster level", COIN, 0, 0, 1, 1, 1.25, 1, 20},
        {"with the multiplier", COIN, 0, 1, 2, 1, 1.25, 2, 50},
        {"with the boost", COIN, 1, 0, 1, 1.5, 1, 5, 80},
        {"all three", COIN, 1, 2, 3, 1.5, 1.1, 7, 350},
        {"a product of 3.01 goes up", COIN, 0, 0, 1, 1, 3.01, 1, 40},
        {"a product of exactly 3 stays", COIN, 0, 0, 1, 1, 3, 1, 30},
        {"a score past the int range wraps", COIN, 2, 0, 1, 1, 1, 300000000, -1294967296},
        {"a power-up pickup", Constants::TOKEN_TYPE_POWER_UP, 0, 1, 2, 1.5, 1.25, 0, 0},
        {"a hazard", Constants::TOKEN_TYPE_HAZARD, 1, 1, 2, 1.5, 1.25, 0, 0},
    };
    for (const Case& c : cases) {
        // Every row sets all the power-up values, so nothing carries over from the row before. The
        // two rows that are not coins use ids the table does have, which shows that the type
        // decides.
        coins.setMultiplier(c.coinBonus, c.multiplier);
        coins.setBoostSpeedFactor(c.boost);
        EXPECT_EQ(award(token(c.targetType, c.coin), c.speed), std::make_pair(c.gold, c.score)) << c.what;
    }
}

TEST_F(CoinManagerTest, EachPowerUpsValuesComeAndGoOnTheirOwnAndAResetClearsBoth) {
    coins.setMultiplier(1, 2);
    coins.setBoostSpeedFactor(1.5);
    // A bonus of 0 and factors of 1 are the neutral values, so this switches the multiplier off.
    coins.setMultiplier(0, 1);
    EXPECT_EQ(coins.coinBonus(), 0);
    EXPECT_EQ(coins.puMultiplier(), 1);
    EXPECT_EQ(coins.puBoostSpeedFactor(), 1.5) << "the boost is still on";
    coins.setMultiplier(3, 4);
    coins.reset();
    EXPECT_EQ(coins.coinBonus(), 0);
    EXPECT_EQ(coins.puMultiplier(), 1);
    EXPECT_EQ(coins.puBoostSpeedFactor(), 1);
}

TEST_F(CoinManagerTest, ATargetThatNamesNoCoinIsReportedOnceAndGivesNothing) {
    testing::internal::CaptureStderr();
    // The second round uses new tokens with the same ids and must add no further lines. The ids 3
    // and -1 lie just outside the table's range of 0 to 2 on either side.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(award(token(Constants::TOKEN_TYPE_COIN, 3), 1), std::make_pair(0, 0));
        EXPECT_EQ(award(token(Constants::TOKEN_TYPE_COIN, -1), 1), std::make_pair(0, 0));
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reported, "dat02: token 0 names the coin 3, which the coin table lacks; it is worth nothing\n"
                        "dat02: token 0 names the coin -1, which the coin table lacks; it is worth nothing\n");
    EXPECT_EQ(award(token(Constants::TOKEN_TYPE_COIN, 0), 1), std::make_pair(1, 10)) << "the others still count";
}

TEST_F(CoinManagerTest, TheCollisionEventsTokenIsAwarded) {
    const Token& met = token(Constants::TOKEN_TYPE_COIN, 1);
    platform::scene::Event collision(Constants::EVENT_TOKEN_COLLISION, &met);
    coins.onTokenCollision(collision);
    EXPECT_EQ(stats.runGoldValue(), 5);
    int other = 0;
    // Carries a pointer of another type under the same event name, so the handler has to check
    // what the event holds and not merely that it holds something.
    platform::scene::Event unrelated(Constants::EVENT_TOKEN_COLLISION, &other);
    coins.onTokenCollision(unrelated);
    EXPECT_EQ(stats.runGoldValue(), 5) << "an event without a token changes nothing";
}

TEST_F(CoinManagerTest, AnUnusableCoinEntryIsReportedAndLeftOut) {
    struct Case {
        Data entries;
        const char* fault;
    };
    // In each case the first entry is good and the second is not. With two entries the ids have to
    // be 0 and 1, which is why 2 is refused. A repeated id keeps the earlier coin, whose value
    // stays 1.
    const Case cases[] = {
        {Data{{{"id", 0}, {"value", 1}}, {{"id", 0}, {"value", 2}}}, "coin entry 1: the id 0 is taken by an earlier"},
        {Data{{{"id", 0}, {"value", 1}}, {{"id", 2}, {"value", 2}}}, "coin entry 1: the id 2 is not one of the"},
        {Data{{{"id", 0}, {"value", 1}}, {{"id", 1}, {"value", 2.5}}}, "coin entry 1: value: found"},
        {Data{{{"id", 0}, {"value", 1}}, {{"id", 1}}}, "coin entry 1: value: "},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        coins.load(Data{{"coins", {{"coin", c.entries}}}});
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_NE(reported.find(std::string("dat02: ") + c.fault), std::string::npos) << reported;
        // Stops the test here if the coin is absent, as the next line dereferences it.
        ASSERT_NE(coins.coin(0), nullptr) << reported;
        EXPECT_EQ(coins.coin(0)->value(), 1);
        // The fixture's own table had a coin 1, so its absence also shows that a load replaces the
        // old table.
        EXPECT_EQ(coins.coin(1), nullptr) << reported;
    }
    testing::internal::CaptureStderr();
    // The outer level is absent, so no list is found and the table ends up empty; the coins of the
    // previous load do not survive.
    coins.load(Data{{"coin", 1}});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no list \"coins\" > \"coin\""), std::string::npos);
    EXPECT_EQ(coins.coin(0), nullptr);
}

}   // namespace
