/*
 * Checks the free-standing helpers: drawing from a weighted table, turning times and numbers into
 * text, and rounding up to a step. The draws are tested in two ways, with a fake generator that
 * pins the number to an exact slice edge and with the real one over many draws. Each draw takes
 * one number from the generator whether or not it yields a value, so the numbers left for later
 * draws do not depend on the table.
 */
#include "tidewhistle/util/Util.h"

#include "ostrane/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tidewhistle::Util;
using tidewhistle::WeightedObject;

namespace {

// Hands out the numbers it is given and counts how many were taken.
struct FakeGenerator {
    double number = 0;
    int taken = 0;
    double getNumber() {
        ++taken;
        return number;
    }
};

using Table = std::vector<WeightedObject<char>>;

TEST(UtilWeightedDraw, TheLastEntryOwnsTheLowestSliceAndZeroDrawsNothing) {
    struct Case {
        double r;
        std::optional<char> value;
    };
    // Slices are laid from the last entry upwards and include their upper edge: C has 0 to 0.25, B
    // up to 0.5, A the rest. In the raw table r is stretched by the sum 4, so 0.25 lands on 1,
    // still C, and 0.2500001 just past it, in B.
    const Table normalised{{'A', 0.5}, {'B', 0.25}, {'C', 0.25}};
    const Table raw{{'A', 2}, {'B', 1}, {'C', 1}};   // not normalised: the same slices of a larger range
    for (const Table& table : {normalised, raw})
        for (const Case c : {Case{0, std::nullopt}, Case{1e-9, 'C'}, Case{0.25, 'C'}, Case{0.2500001, 'B'},
                             Case{0.5, 'B'}, Case{0.5000001, 'A'}, Case{0.9999999, 'A'}}) {
            FakeGenerator generator{c.r};
            EXPECT_EQ(Util::getRandValueFromDistribution(table, generator), c.value) << c.r;
            EXPECT_EQ(generator.taken, 1);
        }
}

TEST(UtilWeightedDraw, AnEmptyOrWeightlessTableYieldsNothingButStillTakesANumber) {
    for (const Table& table : {Table{}, Table{{'A', 0}, {'B', 0}}}) {
        FakeGenerator generator{0.5};
        EXPECT_EQ(Util::getRandValueFromDistribution(table, generator), std::nullopt);
        EXPECT_EQ(generator.taken, 1);
    }
}

TEST(UtilWeightedDraw, AZeroWeightIsNeverDrawnWithTheGamesGenerator) {
    struct Row {
        char value;
        int weight;
    };   // as a data table gives them
    const auto table = Util::getWeightedNormalizedDistribution(std::vector<Row>{{'A', 2}, {'B', 0}, {'C', 2}});
    // The weightless row keeps its place, so indexes still match the source rows. Stopping here
    // also guards the indexing below.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].value, 'A');
    EXPECT_EQ(table[0].weight, 0.5);
    EXPECT_EQ(table[1].weight, 0);
    EXPECT_EQ(table[2].weight, 0.5);

    ostrane::Random prng(42);
    int drawn[3] = {};
    for (int i = 0; i < 2000; ++i) {
        const std::optional<char> value = Util::getRandValueFromDistribution(table, prng);
        // An exact 0 from the generator would draw nothing, and reading an empty optional is
        // undefined, so the test stops before the value is used.
        ASSERT_TRUE(value.has_value());
        ++drawn[*value - 'A'];
    }
    // B's slice runs from 0.5 to 0.5 and holds no number. A and C expect about 1000 draws each, so
    // 800 leaves wide room.
    EXPECT_EQ(drawn[1], 0);
    EXPECT_GT(drawn[0], 800);
    EXPECT_GT(drawn[2], 800);
}

TEST(UtilWeightedDraw, NormalisingAWeightlessTableLeavesItAsItIs) {
    Table table{{'A', 0}, {'B', 0}};
    // The weights sum to 0, and dividing by that would turn them into NaN.
    Util::normalizeDistribution(table);
    EXPECT_EQ(table[0].weight, 0);
    EXPECT_EQ(table[1].weight, 0);
}

TEST(UtilFormat, TimeIsMinutesAndSecondsWithinTheHour) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    // Part seconds are dropped and whole hours wrap away: 3,725,000 ms is 1 h 2 min 5 s and shows
    // 02:05. A time of -1 ms rounds down to second -1, which wraps to the last second of the hour.
    for (const Case c : {Case{0, "00:00"}, Case{999, "00:00"}, Case{59'999, "00:59"}, Case{60'000, "01:00"},
                         Case{65'000, "01:05"}, Case{3'600'000, "00:00"}, Case{3'725'000, "02:05"}, Case{-1, "59:59"}})
        EXPECT_EQ(Util::formatTime(c.ms), c.text) << c.ms;
}

TEST(UtilFormat, NumbersFollowTheEnglishRules) {
    EXPECT_EQ(Util::formatInt(1234567), "1,234,567");
    EXPECT_EQ(Util::formatInt(-1234), "-1,234");
    // The cast cuts 1234.9 to 1234 before the call, so nothing is rounded up.
    EXPECT_EQ(Util::formatInt(static_cast<std::int64_t>(1234.9)), "1,234");
    EXPECT_EQ(Util::formatNumber(1.5), "1.5");
    EXPECT_EQ(Util::formatNumber(1234.5), "1,234.5");
    EXPECT_EQ(Util::formatNumber(2), "2");
}

TEST(UtilRoundUpNearest, GivesTheSmallestMultipleOfTheStepNotBelowTheValue) {
    struct Case {
        double value;
        int step;
        int result;
    };
    // Rounding goes towards positive infinity: -250.5 / 250 is just below -1 and gives -250, and
    // 61.2 / 30 = 2.04 gives 3 steps, 90. A result too large for an int stops at the largest int,
    // which need not be a multiple of the step.
    for (const Case c :
         {Case{0, 250, 0}, Case{1, 250, 250}, Case{250, 250, 250}, Case{250.5, 250, 500}, Case{-100, 250, 0},
          Case{-250.5, 250, -250}, Case{7, 20, 20}, Case{61.2, 30, 90}, Case{1e12, 250, 2147483647}})
        EXPECT_EQ(Util::roundUpNearest(c.value, c.step), c.result) << c.value << " by " << c.step;
}

}   // namespace
