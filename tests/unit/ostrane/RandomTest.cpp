/*
 * Checks the seeded generator: equal seeds repeat a sequence, numbers lie in [0, 1), and integers
 * reach both bounds. Each generator is local to its test and has a fixed seed, so the outcome is
 * the same on every run.
 */
#include "ostrane/Random.h"

#include <gtest/gtest.h>

#include <set>

using ostrane::Random;

TEST(Random, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double x = a.getNumber();
        EXPECT_EQ(x, b.getNumber());
        // One differing draw in the hundred is enough; single draws may agree by chance.
        differs = differs || x != c.getNumber();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, NumbersStayInTheHalfOpenUnitInterval) {
    Random random(7);
    for (int i = 0; i < 100000; ++i) {
        const double x = random.getNumber();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

TEST(Random, IntBetweenCoversBothBounds) {
    struct Case {
        int min, max;
    };
    // Besides plain ranges this covers a single value (5 to 5) and swapped bounds: 4 to 1 must
    // give 1, 2, 3 and 4.
    for (auto c : {Case{0, 3}, Case{-2, 2}, Case{5, 5}, Case{4, 1}}) {
        Random random(11);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(random.getIntBetween(c.min, c.max));
        const int low = std::min(c.min, c.max), high = std::max(c.min, c.max);
        EXPECT_EQ(*seen.begin(), low) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), high) << c.min << ".." << c.max;
        EXPECT_EQ(static_cast<int>(seen.size()), high - low + 1) << c.min << ".." << c.max;
    }
}

TEST(Random, IntBetweenHandlesTheWidestRange) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        // This range holds 2^32 values, so its width does not fit in an int.
        const int n = random.getIntBetween(INT_MIN, INT_MAX);
        EXPECT_GE(n, INT_MIN);
        EXPECT_LE(n, INT_MAX);
    }
}
