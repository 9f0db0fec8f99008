/*
 * Feeds hand-built level data to the reader and checks both the parsed result and what it writes
 * to stderr. Small builders make weighted lists, schedules and complete stages, and a local read()
 * wraps them under the "levels" key and returns the level paired with the captured text. Sound
 * input has to report nothing, while a defective part is dropped and named in the report and the
 * sound parts are kept.
 */
#include "tidewhistle/level/LevelDataReader.h"

#include <gtest/gtest.h>

#include <string>

using tidewhistle::LevelDataReader;
using Data = LevelDataReader::Data;

namespace {

Data weights(std::initializer_list<std::pair<int, double>> entries) {
    Data list = Data::array();
    for (const auto& [value, weight] : entries) list.push_back({{"value", value}, {"weight", weight}});
    return list;
}

// Gives a complete stage in which only the section varies, so a test can spoil one by erasing or
// replacing a single key. The two per-type lists run in parallel, with five entries each.
Data stage(int section) {
    Data quantities = Data::array();
    Data builds = Data::array();
    for (int type = 0; type < 5; ++type) {
        quantities.push_back({{"min", 1}, {"max", 2}});
        builds.push_back(weights({{0, 1}, {1, 3}}));
    }
    return {{"section", section},
            {"mode-probabilities", weights({{0, 3}, {1, 1}})},
            {"mode-section-quantities", quantities},
            {"mode-section-probabilities", builds},
            {"coins-gap", 0},
            {"coins-sets", 2},
            {"gem-clusters-gap", 2},
            {"gem-clusters-quantity", 1},
            {"gem-clusters-items", 4},
            {"gem-clusters-probabilities", weights({{3, 1}})},
            {"goldfish-gap", 3},
            {"goldfish-quantity", 1},
            {"parrots-gap", 4},
            {"parrots-quantity", 2},
            {"power-ups-gap", 5},
            {"power-ups-probabilities", weights({{4, 1}, {5, 1}})},
            {"hazards-gap", 6},
            {"hazards-quantity", 7}};
}

Data schedule(std::initializer_list<std::pair<double, double>> points) {
    Data list = Data::array();
    for (const auto& [timestamp, multiplier] : points)
        list.push_back({{"timestamp", timestamp}, {"multiplier", multiplier}});
    return list;
}

std::pair<LevelDataReader::LevelData, std::string> read(const Data& levels) {
    // Capturing has to start before the reader runs. GetCapturedStderr() also ends the capture,
    // which lets one test call this function twice, since gtest allows only one stderr capture at
    // a time.
    testing::internal::CaptureStderr();
    auto level = LevelDataReader::read(Data{{"levels", levels}});
    return {std::move(level), testing::internal::GetCapturedStderr()};
}

TEST(LevelDataReaderTest, SchedulesAndStagesAreSortedAndNormalised) {
    // The input is out of order, 60 before 0 and section 10 before section 0, so the indexed
    // checks below hold only if the reader sorts both lists.
    const auto [level, reported] = read({{"speed_multipliers", schedule({{60, 2}, {0, 1}})},
                                         {"zoom_multipliers", schedule({{0, 1}, {60, 0.5}})},
                                         {"stages", {stage(10), stage(0)}}});
    EXPECT_EQ(reported, "");
    ASSERT_EQ(level.speedMultipliers.size(), 2u);
    EXPECT_EQ(level.speedMultipliers[0].timestamp, 0);
    EXPECT_EQ(level.speedMultipliers[1].multiplier, 2);
    ASSERT_EQ(level.stages.size(), 2u);
    EXPECT_EQ(level.stages[0].section, 0);
    const auto& first = level.stages[0];
    // Weights are divided by their list's sum: 3 and 1 give 0.75 for the first entry here, 1 and 3
    // give 0.75 for the second entry below, and 1 and 1 give 0.5.
    EXPECT_DOUBLE_EQ(first.modeProbabilities[0].weight, 0.75);
    EXPECT_DOUBLE_EQ(first.modeSectionProbabilities[4][1].weight, 0.75);
    EXPECT_DOUBLE_EQ(first.powerUpsProbabilities[1].weight, 0.5);
    EXPECT_EQ(first.modeSectionQuantities[3].max, 2);
    EXPECT_EQ(first.parrotsQuantity, 2);
    EXPECT_EQ(first.hazardsQuantity, 7);
}

TEST(LevelDataReaderTest, BrokenPartsAreReportedAndLeftOut) {
    Data broken = stage(5);
    broken.erase("coins-sets");
    Data fractional = stage(7);
    fractional["parrots-gap"] = 2.5;
    // One stage lacks a key and another has 2.5 where a whole number belongs; each is dropped
    // whole, leaving only section 0. In the same way, a single entry with a text timestamp costs
    // the entire zoom schedule.
    const auto [level, reported] = read({{"speed_multipliers", schedule({{0, 1}})},
                                         {"zoom_multipliers", {{{"timestamp", "soon"}, {"multiplier", 1}}}},
                                         {"stages", {stage(0), broken, fractional}}});
    EXPECT_EQ(level.stages.size(), 1u);
    EXPECT_NE(reported.find("coins-sets"), std::string::npos) << reported;
    EXPECT_NE(reported.find("parrots-gap: found a number, expected a whole number"), std::string::npos) << reported;
    EXPECT_TRUE(level.zoomMultipliers.empty());
    EXPECT_NE(reported.find("zoom_multipliers (schedule left out)"), std::string::npos) << reported;

    // A level with no keys at all still returns normally, with empty stages and a report, so
    // callers have to check for emptiness themselves.
    const auto [empty, emptyReported] = read(Data::object());
    EXPECT_TRUE(empty.stages.empty());
    EXPECT_NE(emptyReported.find("no usable stage"), std::string::npos) << emptyReported;
}

}   // namespace
