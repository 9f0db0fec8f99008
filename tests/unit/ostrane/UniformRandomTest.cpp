/*
 * Checks the shared random source: a given seed replays its draws, no seed gives new ones each
 * time, and shuffle reaches every order. The source is a singleton, destroyed after each test so
 * that no seed carries over.
 */
#include "ostrane/UniformRandom.h"
#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using ostrane::UniformRandom;

namespace {

// Takes the numbers out of the source, so a second call continues the sequence unless the source
// is seeded in between.
std::vector<double> draws(UniformRandom& source, int count = 20) {
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(source.getNumber());
    return numbers;
}

class UniformRandomTest : public testing::Test {
protected:
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }
    UniformRandom& source = UniformRandom::instance();
};

}   // namespace

TEST_F(UniformRandomTest, AGivenSeedReplaysItsDrawsApartFromTheGamesGenerator) {
    source.seed(42);
    const std::vector<double> first = draws(source);
    source.seed(42);
    EXPECT_EQ(draws(source), first);
    ostrane::Random game(42);
    std::vector<double> gameDraws;
    for (int i = 0; i < 20; ++i) gameDraws.push_back(game.getNumber());
    EXPECT_NE(gameDraws, first) << "the game's generator with the same seed draws other numbers";
}

TEST_F(UniformRandomTest, WithoutASeedEveryStartDrawsAnew) {
    // Taken before any call of seed, so the state at creation is tested too. Twenty doubles in a
    // row do not match by chance in practice.
    const std::vector<double> atStart = draws(source);
    source.seed(std::nullopt);
    const std::vector<double> again = draws(source);
    EXPECT_NE(again, atStart);
    source.seed(std::nullopt);
    EXPECT_NE(draws(source), again);
}

TEST_F(UniformRandomTest, ShuffleKeepsTheItemsAndReachesEveryOrder) {
    source.seed(7);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 200; ++i) {
        // Rebuilt on each pass, so an order is always counted from 1, 2, 3. Three items have 3 * 2
        // * 1 = 6 orders, and 200 even shuffles would miss a given one with a chance of (5/6)^200,
        // about 10^-16.
        std::vector<int> items{1, 2, 3};
        source.shuffle(items);
        orders.insert(items);
    }
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_TRUE(orders.contains(std::vector<int>{1, 2, 3}));
}
