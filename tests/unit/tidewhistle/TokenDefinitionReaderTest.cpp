/*
 * Feeds hand-made token tables to TokenDefinitionReader::read and checks both the definitions
 * returned and the text reported on stderr. The result is indexed by token id, and an entry that
 * can't be used leaves an empty place there instead of shifting the others. Sound names are turned
 * into ids through the audioId lookup passed in.
 */
#include "tidewhistle/tokens/TokenDefinitionReader.h"

#include <gtest/gtest.h>

#include <string>

using tidewhistle::TokenDefinitionReader;
using Data = TokenDefinitionReader::Data;

namespace {

// Audio items "pick_a" (id 0) and "pick_b" (id 1); every other name is unknown.
int audioId(std::string_view name) {
    return name == "pick_a" ? 0 : name == "pick_b" ? 1 : -1;
}

// A complete entry without the optional "sound"; the tests change or erase single keys of it.
Data entry(int id, int targetType = 0) {
    return {{"id", id}, {"target-type", targetType}, {"target-id", "0"}, {"clip", "TOKEN"}, {"pool-size", 20}};
}

// The definitions of the entries and what was reported on stderr.
std::pair<TokenDefinitionReader::Definitions, std::string> read(Data entries) {
    // The capture has to be fetched before another one starts, so read() opens and closes its own
    // around the one call.
    testing::internal::CaptureStderr();
    auto definitions = TokenDefinitionReader::read(Data{{"tokens", {{"token", std::move(entries)}}}}, &audioId);
    return {std::move(definitions), testing::internal::GetCapturedStderr()};
}

TEST(TokenDefinitionReaderTest, EveryDefinitionStandsAtItsIdWithItsSoundsIds) {
    Data second = entry(1, 1);
    second["target-id"] = "2";
    second["clip"] = "TOKEN_POWER_UP";
    // The sounds are a string holding JSON text, not a nested list. Their order is kept: pick_b,
    // pick_a become 1, 0.
    second["sound"] = R"(["pick_b", "pick_a"])";
    Data first = entry(0);
    first["sound"] = "";
    // Listed in reverse, so a reader that went by position instead of id would fail.
    const auto [definitions, reported] = read({second, first});
    EXPECT_EQ(reported, "");
    ASSERT_EQ(definitions.size(), 2u);
    ASSERT_TRUE(definitions[0] && definitions[1]);
    EXPECT_EQ(definitions[0]->id, 0);
    EXPECT_TRUE(definitions[0]->sounds.empty()) << "an empty text: no sounds";
    EXPECT_EQ(definitions[1]->targetType, 1);
    EXPECT_EQ(definitions[1]->targetId, "2");
    EXPECT_EQ(definitions[1]->clip, "TOKEN_POWER_UP");
    EXPECT_EQ(definitions[1]->poolSize, 20);
    EXPECT_EQ(definitions[1]->sounds, (std::vector<int>{1, 0}));

    const auto [lone, loneReported] = read(entry(0));
    EXPECT_EQ(loneReported, "");
    ASSERT_EQ(lone.size(), 1u) << "one entry standing alone is a list of one";
    EXPECT_TRUE(lone[0]);
}

TEST(TokenDefinitionReaderTest, AnUnusableEntryIsReportedAndLeavesItsIdEmpty) {
    struct Case {
        const char* key;
        Data value;
        const char* fault;
    };
    // With two entries the usable ids are 0 and 1: 7 lies outside them, and 0 already belongs to
    // the intact first entry.
    const Case cases[] = {
        {"clip", nullptr, "clip"},
        {"target-id", 3, "target-id"},
        {"target-type", 5, "expected a token type"},
        {"pool-size", 0, "expected a count of 1 or more"},
        {"sound", "pick_a", "expected the JSON text of a list of audio item names"},
        {"sound", "[1]", "expected the JSON text of a list of audio item names"},
        {"id", 7, "the id 7 is not one of the entries' positions"},
        {"id", 0, "the id 0 is taken by an earlier entry"},
    };
    for (const Case& c : cases) {
        Data broken = entry(1);
        // A null value stands for a missing key.
        if (c.value.is_null())
            broken.erase(c.key);
        else
            broken[c.key] = c.value;
        const auto [definitions, reported] = read({entry(0), broken});
        ASSERT_EQ(definitions.size(), 2u) << c.key;
        EXPECT_TRUE(definitions[0]) << c.key;
        EXPECT_FALSE(definitions[1]) << c.key;
        // The 1 here is the entry's position in the list, which stays the same even where the case
        // changes its id.
        EXPECT_NE(reported.find("dat18: token entry 1: "), std::string::npos) << reported;
        EXPECT_NE(reported.find(c.fault), std::string::npos) << reported;
        EXPECT_NE(reported.find("; left out"), std::string::npos) << reported;
    }
}

TEST(TokenDefinitionReaderTest, AnUnknownSoundNameAddsNoSoundAndATableWithoutTokensGivesNone) {
    Data withUnknown = entry(0);
    withUnknown["sound"] = R"(["pick_a", "nowhere"])";
    // The unknown name is dropped while the definition and its other sound remain.
    EXPECT_EQ(read({withUnknown}).first[0]->sounds, std::vector<int>{0});

    testing::internal::CaptureStderr();
    EXPECT_TRUE(TokenDefinitionReader::read(Data{{"clips", 1}}, &audioId).empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("dat18: no list \"tokens\" > \"token\"; no tokens"),
              std::string::npos);
}

}   // namespace
