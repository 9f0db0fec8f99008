/*
 * Exercises the typed reading of JSON-like data: a reader wraps a value with a source name, hands
 * out child readers for lists and objects, and gives back a fallback when a value does not fit.
 * Faults met through a child are collected in the reader it came from, in the order of the reads,
 * each with its full path. The tests therefore read first and then compare the whole fault list,
 * and ok() speaks for the reads made up to that point.
 */
#include "platform/codec/DataReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::codec::DataReader;
using Data = DataReader::Data;

namespace {

const Data CLIPS = Data::parse(R"({
    "clips": {"clip": [
        {"id": "run", "fps": 24, "loop": 1, "scale": 0.5},
        {"id": "fall", "fps": "fast", "loop": 2}
    ]},
    "single": {"clip": {"id": "only"}},
    "count": 3000000000,
    "ratio": 2.5,
    "whole": 4.0,
    "list": [1, "two", 3],
    "name": "pier"
})");

}   // namespace

TEST(DataReader, ReadsEachKindByItsOneRule) {
    const DataReader reader(CLIPS, "dat10");
    const std::vector<DataReader> clips = reader.items("clips", "clip");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].text("id"), "run");
    EXPECT_EQ(clips[0].integer("fps"), 24);
    EXPECT_TRUE(clips[0].flag("loop"));
    EXPECT_EQ(clips[0].real("scale"), 0.5);
    EXPECT_EQ(reader.integer("whole"), 4);
    EXPECT_EQ(reader.int64("count"), 3000000000);
    EXPECT_EQ(reader.real("ratio"), 2.5);
    // A missing key with a fallback given is no fault, which is why ok() still holds at the end of
    // this test.
    EXPECT_EQ(reader.text("absent", "none"), "none");
    EXPECT_EQ(reader.integer("absent", 7), 7);
    EXPECT_FALSE(reader.flag("absent", false));
    EXPECT_TRUE(reader.ok()) << reader.faults().front();
}

TEST(DataReader, NamesThePathAndTheExpectedKindOfEveryFault) {
    const DataReader reader(CLIPS, "dat10");
    const std::vector<DataReader> clips = reader.items("clips", "clip");
    EXPECT_EQ(clips[1].integer("fps", 30), 30);
    EXPECT_FALSE(clips[1].flag("loop", false));
    // No fallback is given here, so the missing key counts as a fault and 0 is returned.
    EXPECT_EQ(clips[1].real("pivot-x"), 0);
    // integer() refuses the same 3000000000 that int64() reads, and reports it as not being a
    // whole number it can give.
    EXPECT_EQ(reader.integer("count", 1), 1);
    EXPECT_EQ(reader.integer("ratio"), 0);
    // 4.0 passes as a whole number but lies outside 0 to 3, so the fallback 1 comes back and the
    // fault names the range.
    EXPECT_EQ(reader.integerIn("whole", 0, 3, 1), 1);
    EXPECT_EQ(reader.text("ratio", "x"), "x");
    EXPECT_EQ(reader.faults(), (std::vector<std::string>{
                                   "clips > clip[1] > fps: found a text, expected a whole number",
                                   "clips > clip[1] > loop: found a number, expected a flag (1, 0, true or false)",
                                   "clips > clip[1] > pivot-x: missing, expected a number",
                                   "count: found a number, expected a whole number",
                                   "ratio: found a number, expected a whole number",
                                   "whole: found a number, expected a whole number from 0 to 3",
                                   "ratio: found a number, expected a text",
                               }));
}

TEST(DataReader, FlagsAreTrueFalseOneOrZeroOnly) {
    struct Case {
        const char* json;
        bool expected;
        bool usable;
    };
    // The number is judged by value, so 1.0 counts as 1, while text is refused even when it spells
    // a flag. The fallback is false, so only ok() tells a refused value from a real false.
    for (const Case& c :
         {Case{"true", true, true}, Case{"false", false, true}, Case{"1", true, true}, Case{"0", false, true},
          Case{"1.0", true, true}, Case{"2", false, false}, Case{"-1", false, false}, Case{"0.5", false, false},
          Case{"\"true\"", false, false}, Case{"\"1\"", false, false}, Case{"null", false, false}}) {
        const Data data = {{"flag", Data::parse(c.json)}};
        const DataReader reader(data, "test");
        EXPECT_EQ(reader.flag("flag", false), c.expected) << c.json;
        EXPECT_EQ(reader.ok(), c.usable) << c.json;
    }
}

TEST(DataReader, ParsesTextValuesOfConfigAttributesByTheSameRules) {
    struct Case {
        const char* text;
        double real;
        bool flag;
        bool realUsable;
    };
    // With Values::Text a number must fill the whole attribute and be finite: "2 " fails on its
    // trailing space, 1e999 overflows a double, and "nan" is refused. The fallback -1 differs from
    // the usable values, so a refusal shows.
    for (const Case& c : {Case{"0.5", 0.5, false, true}, Case{"1", 1, true, true}, Case{"true", -1, true, false},
                          Case{"abc", -1, false, false}, Case{"", -1, false, false}, Case{"1e999", -1, false, false},
                          Case{"2 ", -1, false, false}, Case{"nan", -1, false, false}}) {
        const Data attributes = {{"darken", c.text}};
        const DataReader reader(attributes, "cfg/windows.xml <main>", DataReader::Values::Text);
        EXPECT_EQ(reader.real("darken", -1), c.real) << c.text;
        // ok() is asked before the flag is read, since reading "0.5" as a flag would add a fault
        // of its own.
        EXPECT_EQ(reader.ok(), c.realUsable) << c.text;
        EXPECT_EQ(reader.flag("darken", false), c.flag) << c.text;
    }
}

TEST(DataReader, TypedDataDoesNotParseNumbersFromText) {
    const Data data = {{"fps", "24"}};
    // Without Values::Text the reader takes the types as they are, so the text "24" is a fault and
    // the fallback 12 is returned.
    const DataReader reader(data, "dat10");
    EXPECT_EQ(reader.integer("fps", 12), 12);
    EXPECT_FALSE(reader.ok());
}

TEST(DataReader, ALoneObjectIsAListOfOneAndOtherShapesAreFaults) {
    const DataReader reader(CLIPS, "dat10");
    const std::vector<DataReader> single = reader.items("single", "clip");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].text("id"), "only");
    // A missing list is simply empty, unlike the text under "name" below, which is a fault. ok()
    // has to be checked before those faulty reads.
    EXPECT_TRUE(reader.items("absent").empty());
    EXPECT_TRUE(reader.ok());

    const std::vector<DataReader> mixed = reader.items("list");
    ASSERT_EQ(mixed.size(), 3u);
    // Without a key, integer() reads the element the reader itself stands on.
    EXPECT_EQ(mixed[0].integer(), 1);
    EXPECT_EQ(mixed[1].integer(), 0);
    EXPECT_TRUE(reader.items("name").empty());
    EXPECT_EQ(reader.faults(), (std::vector<std::string>{"list[1]: found a text, expected a whole number",
                                                         "name: found a text, expected a list"}));
}

TEST(DataReader, TheListsOfAListOfListsAreReadByTheSameRules) {
    const Data data = {{"sections", Data::array({Data::array({{{"id", 0}}, {{"id", 1}}}), "none"})}};
    const DataReader reader(data, "dat12");
    const std::vector<DataReader> types = reader.items("sections");
    ASSERT_EQ(types.size(), 2u);
    const std::vector<DataReader> builds = types[0].items();
    ASSERT_EQ(builds.size(), 2u);
    EXPECT_EQ(builds[1].integer("id"), 1);
    EXPECT_TRUE(types[1].items().empty());
    EXPECT_EQ(reader.faults(), std::vector<std::string>{"sections[1]: found a text, expected a list"});
}

TEST(DataReader, AMissingObjectIsOneFaultNotOneForEachOfItsKeys) {
    const DataReader reader(CLIPS, "dat08");
    // The missing object is reported once, here. The reader returned for it then answers with
    // defaults and adds no faults for its keys.
    const DataReader stages = reader.object("stages");
    EXPECT_EQ(stages.integer("count"), 0);
    EXPECT_EQ(stages.text("name"), "");
    EXPECT_FALSE(reader.optionalObject("name").has_value());
    EXPECT_EQ(reader.faults(), (std::vector<std::string>{"stages: missing, expected an object",
                                                         "name: found a text, expected an object"}));
}

TEST(DataReader, ReportsEachFaultAsOneLineUnderItsSource) {
    const DataReader reader(CLIPS, "dat10");
    // The value is ignored; the call is made for the fault it records, which reportFaults() then
    // writes and answers with false.
    reader.integer("name");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reader.reportFaults(""));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "dat10: name: found a text, expected a whole number\n");
}
