/*
 * Covers the path from mount data to a flying mount: the reader turns the JSON table into
 * definitions placed by id, and the manager keeps the selected id, saves and restores it, and
 * creates a mount from the chosen definition. The reader tests pass their own sound lookup and
 * damage the table's text piece by piece. The manager tests share one fixture that loads the table
 * without sounds. Faulty data and unknown selections are expected to be reported on stderr and
 * worked around, not to end the program.
 */
#include "tidewhistle/mounts/MountsManager.h"
#include "platform/runtime/Singletons.h"
#include "tidewhistle/mounts/Mount.h"
#include "tidewhistle/mounts/MountDefinitionReader.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::ordered_json;
using tidewhistle::MountDefinitionReader;
using tidewhistle::MountsManager;

namespace {

// Two mounts: the first with one back layer written as a lone text and both sounds, the second with a list of
// layers and no sounds.
constexpr const char* TABLE = R"({"mounts": {"mount": [
        {"id": 0, "back": {"object": "{\"texture\": \"bird\", \"atlas\": \"atlas2\", \"pivotX\": 0.5}"},
         "front": {"object": ["{\"clip\": \"WING\"}"]}, "boost-pivot-x": 0.8, "boost-pivot-y": 0.25,
         "mount-animation": "PLAYER_MOUNT", "mount-loop-animation": "PLAYER_LOOP_MOUNT",
         "enter-sound": "call", "loop-sound": "wind", "data": "{\"speed\": 2}"},
        {"id": 1, "class": "com.quorvane.tidewhistle.mounts.Mount",
         "back": {"object": ["{\"texture\": \"ray\", \"atlas\": \"atlas2\"}", "{\"clip\": \"TAIL\"}"]},
         "boost-pivot-x": 0.5, "boost-pivot-y": 0.5,
         "mount-animation": "PLAYER_MOUNT", "mount-loop-animation": "PLAYER_LOOP_MOUNT", "enter-sound": ""}
    ]}})";

// Parses the text anew on each call, so a test can change its copy without touching the others.
ordered_json table() {
    return ordered_json::parse(TABLE);
}

// Takes the place of the audio manager's lookup, so the reader can be tested without loaded
// sounds. Names other than these two, the empty one included, give -1.
int soundId(std::string_view name) {
    return name == "call" ? 7 : name == "wind" ? 9 : -1;
}

MountDefinitionReader::Definitions read(const ordered_json& data) {
    return MountDefinitionReader::read(data, &soundId);
}

TEST(MountDefinitionReader, ReadsEveryMountAtItsIdWithItsLayersSoundsAndPivots) {
    const MountDefinitionReader::Definitions mounts = read(table());
    ASSERT_EQ(mounts.size(), 2u);
    ASSERT_TRUE(mounts[0] && mounts[1]);
    EXPECT_EQ(mounts[0]->back.size(), 1u) << "a lone text is one layer";
    // The table holds each layer as JSON written inside a text; being able to index it by key
    // shows that the reader has parsed that inner text too.
    EXPECT_EQ(mounts[0]->back[0]["texture"], "bird");
    EXPECT_EQ(mounts[0]->front.size(), 1u);
    EXPECT_EQ(mounts[0]->boostPivotX, 0.8);
    EXPECT_EQ(mounts[0]->boostPivotY, 0.25);
    EXPECT_EQ(mounts[0]->mountLoopAnimation, "PLAYER_LOOP_MOUNT");
    EXPECT_EQ(mounts[0]->enterSound, 7);
    EXPECT_EQ(mounts[0]->loopSound, 9);
    EXPECT_EQ(mounts[0]->data["speed"], 2);
    EXPECT_FALSE(mounts[0]->className);
    EXPECT_EQ(mounts[1]->back.size(), 2u);
    // The second mount has no "front" at all, which counts as an empty list as long as there is a
    // back layer.
    EXPECT_TRUE(mounts[1]->front.empty());
    EXPECT_EQ(mounts[1]->enterSound, -1) << "an empty name is no sound";
    EXPECT_EQ(mounts[1]->loopSound, -1);
}

// Each case swaps one fragment of the table and names the part of the message it expects. A layer
// that cannot be read costs only that layer, so mount 1 keeps one of its two; a bad pivot, an
// unknown class, an id already taken or a lack of layers costs the whole mount.
TEST(MountDefinitionReader, BrokenDataIsReportedAndLeavesOutTheLayerOrTheMount) {
    struct Case {
        std::string from, to;
        bool mount1Kept;
        std::size_t mount1BackLayers;
        std::string message;
    };
    const Case cases[] = {
        {R"("{\"clip\": \"TAIL\"}")", R"("{\"clip\": ")", true, 1, "object"},
        {R"("{\"clip\": \"TAIL\"}")", R"("[1, 2]")", true, 1, "layer left out"},
        {R"("boost-pivot-x": 0.5)", R"("boost-pivot-x": "half")", false, 0, "boost-pivot-x"},
        {"mounts.Mount\"", "mounts.Carpet\"", false, 0, "class"},
        {R"("id": 1)", R"("id": 0)", false, 0, "mount"},
        {R"("back": {"object": ["{\"texture\": \"ray\", \"atlas\": \"atlas2\"}", "{\"clip\": \"TAIL\"}"]},)", "", false,
         0, "at least one layer"},
    };
    for (const Case& c : cases) {
        std::string text = TABLE;
        // The search takes the first match, so a fragment has to be one that occurs in mount 1
        // alone: 0.5 for boost-pivot-x works because mount 0 has 0.8.
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        testing::internal::CaptureStderr();
        const MountDefinitionReader::Definitions mounts = read(ordered_json::parse(text));
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.to << ": " << messages;
        // The position in the list is the mount's id, so a mount left out leaves an empty entry
        // and the size stays 2. With the doubled id 0, the first mount keeps its place.
        ASSERT_EQ(mounts.size(), 2u) << c.to;
        EXPECT_TRUE(mounts[0]) << c.to;
        ASSERT_EQ(mounts[1].has_value(), c.mount1Kept) << c.to;
        if (c.mount1Kept) {
            EXPECT_EQ(mounts[1]->back.size(), c.mount1BackLayers) << c.to;
        }
    }
}

class MountsManagerTest : public testing::Test {
protected:
    // The table's sound names have no audio items in this fixture, so they are removed before the
    // manager reads the data.
    MountsManagerTest() {
        ordered_json data = table();
        for (ordered_json& mount : data["mounts"]["mount"]) {
            mount.erase("enter-sound");
            mount.erase("loop-sound");
        }
        manager.load(data);
    }
    ~MountsManagerTest() override { platform::runtime::Singletons::destroyAll(); }

    MountsManager& manager = MountsManager::instance();
};

TEST_F(MountsManagerTest, TheSelectionRoundTripsThroughTheSaveAndDefaultsToMountZero) {
    manager.setActiveMountId(1);
    ordered_json save = ordered_json::object();
    manager.writeSave(save);
    EXPECT_EQ(save, ordered_json::parse(R"({"mounts": {"activeMountId": 1}})"));
    // Moves the selection away first; otherwise the 1 expected below could be left over from
    // before the save was read.
    manager.setActiveMountId(0);
    manager.readSave(save);
    EXPECT_EQ(manager.activeMountId(), 1);

    manager.readSave(ordered_json::object());
    EXPECT_EQ(manager.activeMountId(), 0) << "a save without mounts";
    manager.setActiveMountId(1);
    manager.erase();
    EXPECT_EQ(manager.activeMountId(), 0) << "a game reset";
}

// The ids 5 and -1 lie outside the table, "1" is a text although a mount 1 exists, and the last
// save has a number where an object belongs.
TEST_F(MountsManagerTest, ASavedSelectionThatNamesNoMountIsReportedAndSelectsMountZero) {
    for (const char* saved : {R"({"mounts": {"activeMountId": 5}})", R"({"mounts": {"activeMountId": -1}})",
                              R"({"mounts": {"activeMountId": "1"}})", R"({"mounts": 3})"}) {
        // Starts from 1 so that the 0 checked below must come from reading the save.
        manager.setActiveMountId(1);
        testing::internal::CaptureStderr();
        manager.readSave(ordered_json::parse(saved));
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << saved;
        EXPECT_EQ(manager.activeMountId(), 0) << saved;
    }
}

// The boost pivot tells the two mounts apart: x is 0.5 for mount 1 and 0.8 for mount 0. The
// selection is looked up when a mount is created, so changing it affects the next mount and not
// the current one.
TEST_F(MountsManagerTest, EachRunGetsAFreshMountOfTheSelectionMadeBeforeIt) {
    manager.setActiveMountId(1);
    tidewhistle::Mount& first = manager.createMount();
    EXPECT_EQ(manager.currentMount(), &first);
    manager.setActiveMountId(0);
    EXPECT_EQ(first.boostPivot().x, 0.5) << "the selection changes no existing mount";
    manager.clear();
    EXPECT_EQ(manager.currentMount(), nullptr);
    EXPECT_EQ(manager.createMount().boostPivot().x, 0.8);

    // The unknown id is accepted here and reported when the mount is created, which is why the
    // capture starts after this call.
    manager.setActiveMountId(4);
    testing::internal::CaptureStderr();
    EXPECT_EQ(manager.createMount().boostPivot().x, 0.8) << "an unknown selection flies mount 0";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no mount 4"), std::string::npos);
}

}   // namespace
