/*
 * Checks the course catalogue against the game's own schemas with the smallest data they accept.
 * SOURCES holds one build for each of the five section types, along with the coin, clip and tokens
 * those builds refer to. The intact course must give no fault; after that, every edit is applied
 * to fresh sources and has to be reported with the path of the build it broke.
 */
#include "CheckedSources.h"

#include <map>

namespace assetc::test {
namespace {

// The smallest course the game's schemas take: a coin, a power-up pickup and a hazard token (id 2) with their clip,
// and one build of each of the five section types, the swing build with two ropes and the run builds with grounds
// of three points, a coin path, a hazard, a death zone and a background picture between them.
const std::map<std::string, std::string> SOURCES{
    {"art/atlas2/boat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"},
    {"art/atlas2/rock.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"},
    {"data/dat02.json", R"({"coins": {"coin": [{"id": 0, "value": 1}]}})"},
    {"data/dat10.json", R"({"clips": {"clip": [{"id": "BOAT", "atlas": "atlas2", "textures-prefix": "boat",
        "fps": 12, "loop": 1}]}})"},
    {"data/dat18.json", R"({"tokens": {"token": [
        {"id": 0, "target-type": 0, "target-id": "0", "clip": "BOAT", "pool-size": 5},
        {"id": 1, "target-type": 1, "target-id": "0", "clip": "BOAT", "pool-size": 5},
        {"id": 2, "target-type": 2, "target-id": "0", "clip": "BOAT", "pool-size": 5}]}})"},
    {"data/dat12.json", R"({"sections": [
        [{"id": 0, "width": 2000, "height": 1024, "ropes": [{"x": 500, "y": 160}, {"x": 1600, "y": 160}],
          "coins": [{"points": [{"x": 700, "y": 700}, {"x": 1000, "y": 600}, {"x": 1300, "y": 700}]}],
          "hazards": [{"x": 1000, "y": 400, "token_id": 2}], "background": [{"texture": "rock", "x": 0, "y": 900}]}],
        [{"id": 0, "width": 3000, "height": 1024, "parrots": [{"x": 900, "y": 500}]}],
        [{"id": 0, "width": 2400, "height": 1024,
          "ground": [{"x": 0, "y": 760}, {"x": 1000, "y": 760}, {"x": 1020, "y": 1120}, {"x": 1280, "y": 1120},
                     {"x": 1300, "y": 760}, {"x": 2400, "y": 760}],
          "death_zones": [{"x": 1000, "y": 850, "width": 300, "height": 274}]}],
        [{"id": 0, "width": 3000, "height": 1024}],
        [{"id": 0, "width": 2400, "height": 1024, "ground": [{"x": 0, "y": 760}, {"x": 1200, "y": 760},
          {"x": 2400, "y": 760}]}]
    ]})"},
    {"cfg/windows.xml", "<windows/>"},
    {"cfg/audio.xml", "<audio/>"},
    {"texts/en.json", "{}"},
    {"cfg/settings.xml", R"(<settings><setting name="C_KEY" value="0123456789abcdef0123456789abcdef"/></settings>)"},
};

// The sources above with the game's own schemas of their four entries.
class SectionCatalogueSchema : public CheckedSources {
protected:
    // The schemas come from the real sources, so tightening a rule there can make this course fail
    // and call for a change to SOURCES. They are not part of the map, so only the data can be
    // edited by the tests.
    SectionCatalogueSchema()
        : CheckedSources(SOURCES,
                         {"schemas/dat02.json", "schemas/dat10.json", "schemas/dat12.json", "schemas/dat18.json"}) {}
};

// Shows that optional parts may be absent: the build at sections[3] has just an id, a width and a
// height.
TEST_F(SectionCatalogueSchema, ACourseOfOneBuildPerTypeHasNoFault) {
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// In a path such as sections[2][0] the first index is the section type and the second the build
// within it, whose "id" must equal that second index. Points of ropes, coin paths and grounds must
// rise in x: moving ground[3] from 1280 to 1010 puts it behind the 1020 before it. Token 0 does
// exist in dat18, but it is not a hazard, so a hazard naming it is refused.
TEST_F(SectionCatalogueSchema, EachBrokenRuleOfTheCourseIsReportedWithTheBuildAndTheRule) {
    const char* catalogue = "data/dat12.json";
    // Some fragments contain line breaks and the indentation after them, so reformatting the dat12
    // text in SOURCES makes them unfindable and stops the run at that change. The closing bracket
    // right after "height": 1024 picks out sections[3], as sections[1] has the same width and
    // height but goes on with "parrots".
    expectEachFault({
        {catalogue,
         "{\"id\": 0, \"width\": 3000, \"height\": 1024, \"parrots\"",
         "{\"id\": 1, \"width\": 3000, \"height\": 1024, \"parrots\"",
         {"dat12.json", "sections[1][0]", "\"id\" is 1, expected its position in the list, 0"}},
        {catalogue,
         ",\n        [{\"id\": 0, \"width\": 3000, \"height\": 1024}]",
         "",
         {"sections", "expected 5 entries"}},
        {catalogue, "[{\"id\": 0, \"width\": 3000, \"height\": 1024}]", "[]", {"sections[3]", "at least 1 entry"}},
        {catalogue,
         "{\"x\": 1600, \"y\": 160}",
         "{\"x\": 400, \"y\": 160}",
         {"sections[0][0].ropes[1]", "expected more"}},
        {catalogue,
         "\"ropes\": [{\"x\": 500, \"y\": 160}, {\"x\": 1600, \"y\": 160}]",
         "\"ropes\": []",
         {"sections[0][0].ropes", "at least 1 entry"}},
        {catalogue,
         "{\"x\": 1000, \"y\": 600}",
         "{\"x\": 600, \"y\": 600}",
         {"sections[0][0].coins[0].points[1]", "expected more"}},
        {catalogue,
         "{\"x\": 1280, \"y\": 1120}",
         "{\"x\": 1010, \"y\": 1120}",
         {"sections[2][0].ground[3]", "expected more"}},
        {catalogue, "{\"x\": 1200, \"y\": 760},\n", "", {"sections[4][0].ground", "at least 3 entries, found 2"}},
        {catalogue,
         "\"token_id\": 2",
         "\"token_id\": 0",
         {"sections[0][0].hazards[0].token_id", "\"0\" of \"dat18:hazard\", which does not exist"}},
        {catalogue,
         "\"texture\": \"rock\"",
         "\"texture\": \"reef\"",
         {"sections[0][0].background[0].texture", "\"reef\" of \"atlas2\", which does not exist"}},
        {catalogue,
         "\"width\": 2400, \"height\": 1024,\n",
         "\"width\": 0, \"height\": 1024,\n",
         {"sections[2][0].width", "above 0"}},
        {catalogue,
         "\"width\": 300, \"height\": 274",
         "\"width\": 300, \"height\": 0",
         {"sections[2][0].death_zones[0].height", "above 0"}},
        {catalogue, "\"parrots\"", "\"parrot\"", {"sections[1][0]", "the key \"parrot\" is not one its reader knows"}},
    });
}

}   // namespace
}   // namespace assetc::test
