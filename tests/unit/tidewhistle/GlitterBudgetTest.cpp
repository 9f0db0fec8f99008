/*
 * Checks which tokens are given a glitter and how the stock per section limits them. A random
 * source with a fixed answer counts how often it is asked, so each case shows the decision and
 * also whether chance was consulted at all. Budgets are local to the tests, and spending one down
 * to a given stock is done by choosing rubies, which always take a glitter while there is stock.
 */
#include "TokenFixture.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/tokens/GlitterBudget.h"

using tidewhistle::Constants;
using tidewhistle::GlitterBudget;
using tidewhistle::Token;

namespace {

// A fixed fraction, with the count of draws.
struct FixedRandom {
    // The struct has no base class; choose() accepts it for its getNumber().
    double value;
    int draws = 0;
    double getNumber() {
        ++draws;
        return value;
    }
};

using GlitterBudgetTest = TokenFixture;

TEST_F(GlitterBudgetTest, GoldCoinsGlitterOneTimeInThreeGoldfishAndHazardsNeverTheRestWhileStockLasts) {
    struct Case {
        const char* what;
        int id;
        int targetType;
        double fraction;
        int stock;   // before
        bool glitters;
        int draws;
    };
    // For a gold coin a draw below 0.3 glitters and 0.3 itself does not. With an empty stock the
    // coin is refused before any draw, hence 0 draws.
    const Case cases[] = {
        {"gold coin under the odds", Constants::TOKEN_COIN_GOLD, Constants::TOKEN_TYPE_COIN, 0.29, 30, true, 1},
        {"gold coin at the odds", Constants::TOKEN_COIN_GOLD, Constants::TOKEN_TYPE_COIN, 0.3, 30, false, 1},
        {"gold coin, no stock: no draw", Constants::TOKEN_COIN_GOLD, Constants::TOKEN_TYPE_COIN, 0, 0, false, 0},
        {"gem", Constants::TOKEN_COIN_RUBY, Constants::TOKEN_TYPE_COIN, 0.99, 30, true, 0},
        {"gem, last of the stock", Constants::TOKEN_COIN_TOPAZ, Constants::TOKEN_TYPE_COIN, 0.99, 1, true, 0},
        {"gem, no stock", Constants::TOKEN_COIN_EMERALD, Constants::TOKEN_TYPE_COIN, 0, 0, false, 0},
        {"power-up pickup", 4, Constants::TOKEN_TYPE_POWER_UP, 0.99, 30, true, 0},
        {"parrot", Constants::TOKEN_COIN_PARROT, Constants::TOKEN_TYPE_COIN, 0.99, 30, true, 0},
        {"goldfish", Constants::TOKEN_COIN_GOLDFISH, Constants::TOKEN_TYPE_COIN, 0, 30, false, 0},
        {"pirate", Constants::TOKEN_HAZARD_PIRATE_1, Constants::TOKEN_TYPE_HAZARD, 0, 30, false, 0},
        {"saw", Constants::TOKEN_HAZARD_SAW_1, Constants::TOKEN_TYPE_HAZARD, 0, 30, false, 0},
    };
    for (const Case& c : cases) {
        GlitterBudget budget;
        FixedRandom spare{0.99};
        // Each ruby uses up one glitter without a draw, so this leaves exactly c.stock: for a
        // stock of 1 it chooses 29 times.
        for (int spent = GlitterBudget::MAX_GLITTERS_PER_SECTION; spent > c.stock; --spent)
            budget.choose(makeToken(20, 20, Constants::TOKEN_COIN_RUBY), spare);
        ASSERT_EQ(budget.stock(), c.stock) << c.what;

        Token& token = makeToken(20, 20, c.id, c.targetType);
        // The flag starts as the opposite of the expected result, so choose() has to write it in
        // both directions.
        token.setDoGlitter(!c.glitters);
        // A token may carry the scale and rotation of an earlier glitter. Choosing it again must
        // put them back to 1 and 0.
        token.glitter()->setScale(0.001);
        token.glitter()->setRotation(1);
        FixedRandom random{c.fraction};
        EXPECT_EQ(budget.choose(token, random), c.glitters) << c.what;
        EXPECT_EQ(token.doGlitter(), c.glitters) << c.what;
        EXPECT_EQ(random.draws, c.draws) << c.what;
        EXPECT_EQ(budget.stock(), c.glitters ? c.stock - 1 : c.stock) << c.what;
        if (!c.glitters) continue;
        EXPECT_TRUE(token.glitter()->visible()) << c.what;
        EXPECT_EQ(token.glitter()->scaleX(), 1) << c.what;
        EXPECT_EQ(token.glitter()->rotation(), 0) << c.what;
    }
}

TEST_F(GlitterBudgetTest, ASectionHasThirtyGlittersAtMostUntilTheBudgetIsReset) {
    GlitterBudget budget;
    FixedRandom random{0};
    int glittering = 0;
    // The bool result is added as 0 or 1: the first 30 rubies glitter and the last 10 are refused.
    for (int i = 0; i < 40; ++i) glittering += budget.choose(makeToken(10, 10, Constants::TOKEN_COIN_RUBY), random);
    EXPECT_EQ(glittering, 30);
    budget.reset();
    EXPECT_TRUE(budget.choose(makeToken(10, 10, Constants::TOKEN_COIN_RUBY), random));
}

}   // namespace
