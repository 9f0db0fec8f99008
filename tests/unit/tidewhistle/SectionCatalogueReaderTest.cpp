/*
 * Feeds small hand-made section catalogues to the reader and checks both what it keeps and what it
 * reports on stderr. The builds come from build(), and read() repeats one list of them for every
 * section type and captures the reports along with the result. The last test calls the coin slot
 * calculation directly with bare paths.
 */
#include "tidewhistle/level/SectionCatalogueReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::scene::Point;
using tidewhistle::SectionCatalogueReader;
using Data = SectionCatalogueReader::Data;

namespace {

// One complete build with something in every list, so a test spoils it by changing a single field.
// The id has to equal the build's place in its list, or the reader drops it.
Data build(int id) {
    return {{"id", id},
            {"width", 2400},
            {"height", 1200},
            {"ropes", {{{"x", 300}, {"y", 100}}, {{"x", 1400}, {"y", 120}}}},
            {"coins", {{{"points", {{{"x", 0}, {"y", 500}}, {{"x", 240}, {"y", 740}}}}}}},
            {"hazards", {{{"x", 10}, {"y", 20}, {"token_id", 13}}}},
            {"ground", {{{"x", 0}, {"y", 900}}, {{"x", 1200}, {"y", 900}}, {{"x", 2400}, {"y", 900}}}},
            {"death_zones", {{{"x", 0}, {"y", 1100}, {"width", 2400}, {"height", 100}}}},
            {"background", {{{"texture", "pier"}, {"x", 5}, {"y", 6}}}}};
}

// A catalogue whose every type holds the given builds, and what was reported on stderr.
std::pair<SectionCatalogueReader::Catalogue, std::string> read(const Data& builds) {
    // Every type gets the list because the reader reports a type that has no build, which would
    // spoil the expectation of an empty report.
    Data sections = Data::array();
    for (int type = 0; type < SectionCatalogueReader::TYPE_COUNT; ++type) sections.push_back(builds);
    testing::internal::CaptureStderr();
    auto catalogue = SectionCatalogueReader::read(Data{{"sections", sections}});
    return {std::move(catalogue), testing::internal::GetCapturedStderr()};
}

TEST(SectionCatalogueReaderTest, BuildsKeepTheirTypeListsAndContent) {
    const auto [catalogue, reported] = read({build(0), build(1)});
    EXPECT_EQ(reported, "");
    for (int type = 0; type < SectionCatalogueReader::TYPE_COUNT; ++type) {
        const auto& builds = catalogue[static_cast<std::size_t>(type)];
        ASSERT_EQ(builds.size(), 2u);
        EXPECT_EQ(builds[1].id, 1);
        // The builds carry no type of their own; it follows from the position of their list under
        // "sections".
        EXPECT_EQ(builds[1].type, type);
    }
    const auto& first = catalogue[2][0];
    EXPECT_EQ(first.width, 2400);
    EXPECT_EQ(first.ropes, (std::vector<Point>{{300, 100}, {1400, 120}}));
    ASSERT_EQ(first.coins.size(), 1u);
    // The path runs from (0, 500) to (240, 740). The span of 240 holds two widths of 120, so slots
    // start at x 0 and 120, the second halfway up at y 620, and none at the end point.
    EXPECT_EQ(first.coins[0], (std::vector<Point>{{0, 500}, {120, 620}})) << "a span of 240 makes two slots";
    ASSERT_EQ(first.hazards.size(), 1u);
    EXPECT_EQ(first.hazards[0].tokenId, 13);
    EXPECT_EQ(first.ground.size(), 3u);
    ASSERT_EQ(first.deathZones.size(), 1u);
    EXPECT_EQ(first.deathZones[0].height, 100);
    ASSERT_EQ(first.background.size(), 1u);
    EXPECT_EQ(first.background[0].texture, "pier");
}

TEST(SectionCatalogueReaderTest, ABrokenBuildIsReportedAndLeftOut) {
    // The id 3 will stand at place 1 and is refused for that. The flat build has the right id 1,
    // so its height of 0 is the only thing wrong with it.
    Data misplaced = build(3);
    Data flat = build(1);
    flat["height"] = 0;
    const auto [catalogue, reported] = read({build(0), misplaced});
    EXPECT_EQ(catalogue[0].size(), 1u);
    EXPECT_NE(reported.find("id: expected 1, the build's place in its list"), std::string::npos) << reported;
    const auto [flatCatalogue, flatReported] = read({build(0), flat});
    EXPECT_EQ(flatCatalogue[4].size(), 1u);
    EXPECT_NE(flatReported.find("positive width and height"), std::string::npos) << flatReported;

    // This calls the reader itself, since the helper would fill every type with a list.
    testing::internal::CaptureStderr();
    const auto none = SectionCatalogueReader::read(Data{{"sections", Data::array()}});
    const std::string missing = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(none[0].empty());
    EXPECT_NE(missing.find("no build of section type 4"), std::string::npos) << missing;
}

// Slots every 120 units from the first point, as many as whole widths fit in the span, on the path's height.
TEST(SectionCatalogueReaderTest, CoinSlotsFollowThePath) {
    struct Case {
        std::vector<Point> path;
        std::vector<Point> slots;
    };
    // A span of 119 is one short of a slot. From x 100 to 400 the span of 300 gives slots at 100
    // and 220, the second already on the level stretch at y 60. A span of 370 gives three, and the
    // 10 left over give none.
    const Case cases[] = {
        {{}, {}},
        {{{0, 0}}, {}},
        {{{0, 0}, {119, 50}}, {}},
        {{{0, 0}, {240, 240}}, {{0, 0}, {120, 120}}},
        {{{100, 10}, {150, 60}, {400, 60}}, {{100, 10}, {220, 60}}},
        {{{0, 0}, {120, 120}, {240, 0}, {370, 0}}, {{0, 0}, {120, 120}, {240, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SectionCatalogueReader::coinSlots(c.path), c.slots) << c.path.size();
}

}   // namespace
