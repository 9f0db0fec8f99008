/*
 * Checks how gold coins collected in quick succession form a chain and which combo that chain
 * earns. Coins are added with their times on the run's clock, and the chain is then asked for a
 * result at a later time. It answers null until a second has passed since the last coin, then
 * picks a combo by count and starts over.
 */
#include "tidewhistle/scores/ComboChain.h"

#include <gtest/gtest.h>

#include <vector>

using tidewhistle::ComboChain;
using tidewhistle::ComboData;

namespace {

ComboChain chainOf(const std::vector<int>& quantities) {
    std::vector<ComboData> combos;
    // The id is the combo's index in the given list, so a test can tell apart two combos of equal
    // quantity.
    for (int quantity : quantities) combos.push_back({static_cast<int>(combos.size()), quantity, 0, 0, "combo"});
    ComboChain chain;
    chain.setCombos(combos);
    return chain;
}

TEST(ComboChain, GoldCoinsWithinASecondOfTheOneBeforeChainAndAreWeighedASecondAfterTheLast) {
    struct Case {
        const char* what;
        std::vector<double> coins;
        int count;
        double due;   // -1: nothing is ever weighed
    };
    // The count is of gaps of at most a second, not of coins, and the first gap is measured from
    // time 0. In the first row the gap of 10 s does not count and the next three do, so the count
    // is 3 and the result is due at 11.8 + 1.
    const Case cases[] = {
        {"four coins, the first long after the run began", {10.0, 10.4, 10.9, 11.8}, 3, 12.8},
        {"exactly a second apart", {5.0, 6.0}, 1, 7.0},
        {"a single coin", {5.0}, 0, -1},
        {"coins more than a second apart", {5.0, 6.01, 7.02}, 0, -1},
        {"a first coin within a second of the run's start", {0.9}, 1, 1.9},
    };
    for (const Case& c : cases) {
        // A quantity of 1 is reached by every chain with a count above 0, so null can only mean
        // that the chain is not due or is empty.
        ComboChain chain = chainOf({1});
        for (double time : c.coins) chain.addGoldCoin(time);
        EXPECT_EQ(chain.count(), c.count) << c.what;
        if (c.due < 0) {
            EXPECT_EQ(chain.evaluate(1000), nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(chain.evaluate(c.due - 0.01), nullptr) << c.what;
        EXPECT_EQ(chain.count(), c.count) << "waiting keeps the chain: " << c.what;
        EXPECT_NE(chain.evaluate(c.due), nullptr) << c.what;
        EXPECT_EQ(chain.count(), 0) << "weighed, the chain starts over: " << c.what;
        EXPECT_EQ(chain.evaluate(c.due + 5), nullptr) << "weighed once: " << c.what;
    }
}

TEST(ComboChain, TheLargestQuantityTheCountReachesWinsAndOfEqualOnesTheLaterEntry) {
    struct Case {
        const char* what;
        std::vector<int> quantities;
        int coins;    // a chain of this many coins reaches one less
        int chosen;   // -1: none
    };
    const Case cases[] = {
        {"count 7 among 3, 5, 5, 10", {3, 5, 5, 10}, 8, 2}, {"count 10 reaches the top", {3, 5, 5, 10}, 11, 3},
        {"a count below every quantity", {3, 5}, 3, -1},    {"an empty table", {}, 20, -1},
        {"a quantity of 0 is never reached", {0}, 5, -1},
    };
    for (const Case& c : cases) {
        ComboChain chain = chainOf(c.quantities);
        // Starting at 10 keeps the first coin out of the count, so 8 coins give 7. That reaches 3
        // and both fives but not 10, and the later five has the id 2.
        for (int i = 0; i < c.coins; ++i) chain.addGoldCoin(10 + 0.1 * i);
        const ComboData* chosen = chain.evaluate(100);
        EXPECT_EQ(chosen ? chosen->id : -1, c.chosen) << c.what;
    }
}

TEST(ComboChain, AResetForgetsThePendingChainAndPutsTheLastCoinAtTimeZero) {
    ComboChain chain = chainOf({1});
    chain.addGoldCoin(10);
    chain.addGoldCoin(10.5);
    chain.reset();
    EXPECT_EQ(chain.count(), 0);
    // Without the reset the count of 1 would have earned the combo by now.
    EXPECT_EQ(chain.evaluate(100), nullptr);
    chain.addGoldCoin(0.5);
    EXPECT_EQ(chain.count(), 1) << "the new run's clock starts at 0, and so does the last coin";
}

}   // namespace
