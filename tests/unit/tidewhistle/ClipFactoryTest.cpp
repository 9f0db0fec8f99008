/*
 * Checks how clip definitions in a data table become movie clips: which textures they take and in
 * what order, how long each frame lasts, whether they loop and where they pivot. A test passes
 * entries to the fixture's loader, which wraps them in the table's outer shape, supplies the atlas
 * and returns the text written to stderr; the clips are then made by id and inspected. An unusable
 * definition shows up as a report and an absent clip, and an undefined id still yields a clip to
 * show.
 */
#include "tidewhistle/display/ClipFactory.h"

#include "platform/runtime/Singletons.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/TextureAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::scene::MovieClip;
using platform::scene::Rectangle;
using platform::scene::Texture;
using platform::scene::TextureAtlas;
using tidewhistle::ClipFactory;
using Data = ClipFactory::Data;

namespace {

// One atlas "atlas2" whose frames are 40 x 20, named out of order so that name order shows; "run_10" sorts last.
class ClipFactoryTest : public ::testing::Test {
protected:
    // The regions lie side by side in one row: six of 40 units fill 240 of the 512 available.
    ClipFactoryTest() : atlas(Texture::empty(512, 64)) {
        double x = 0;
        for (const char* name : {"run_10", "run_01", "run_02", "jump_a", "jump_b", "splash"}) {
            atlas.addRegion(name, Rectangle{x, 0, 40, 20});
            x += 40;
        }
    }
    // Runs before the fixture's members are destroyed, so the factory is torn down while the atlas
    // its clips draw from still exists. It also keeps one test's definitions and reports from
    // reaching the next.
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    // Loads the entries and returns what was reported on stderr.
    std::string load(Data entries) {
        testing::internal::CaptureStderr();
        // The lookup knows a single atlas and answers null for other names, which is how the "not
        // loaded" case comes about.
        factory.load(Data{{"clips", {{"clip", std::move(entries)}}}},
                     [this](std::string_view name) { return name == "atlas2" ? &atlas : nullptr; });
        return testing::internal::GetCapturedStderr();
    }

    static std::vector<Texture*> textures(const MovieClip& clip) {
        std::vector<Texture*> result;
        for (int i = 0; i < clip.numFrames(); ++i) result.push_back(clip.getFrameTexture(i));
        return result;
    }
    // The textures are compared by address, so this works because the atlas returns the same
    // object each time it is asked for a name.
    std::vector<Texture*> named(std::initializer_list<const char*> names) const {
        std::vector<Texture*> result;
        for (const char* name : names) result.push_back(atlas.getTexture(name));
        return result;
    }

    TextureAtlas atlas;
    // Fetched anew for each test, since the test framework builds a fresh fixture object every
    // time; a reference kept across a tear-down would dangle.
    ClipFactory& factory = ClipFactory::instance();
};

TEST_F(ClipFactoryTest, APrefixTakesEveryTextureOfItInNameOrder) {
    EXPECT_EQ(load({{{"id", "RUN"}, {"atlas", "atlas2"}, {"textures-prefix", "run_"}, {"fps", 10}, {"loop", 1}}}), "");
    const auto clip = factory.createObject("RUN");
    EXPECT_EQ(textures(*clip), named({"run_01", "run_02", "run_10"}));
    // A frame without its own duration lasts 1 / fps, here 1 / 10 s.
    EXPECT_DOUBLE_EQ(clip->getFrameDuration(2), 0.1);
    EXPECT_TRUE(clip->loop());
    EXPECT_FALSE(clip->isComplete()) << "made at its first frame";
    EXPECT_EQ(clip->currentFrame(), 0);
}

TEST_F(ClipFactoryTest, AFrameListGivesTexturesInListOrderAndDurationsByPosition) {
    // LIST takes textures and durations from its list, which is JSON held in a text. BOTH has a
    // prefix as well, so its list contributes durations only: the atlas has no "ignored" texture,
    // yet the clip is still made.
    load({{{"id", "LIST"},
           {"atlas", "atlas2"},
           {"fps", 4},
           {"frames", R"([{"texture": "jump_b", "duration": 0.5}, {"texture": "jump_a"}])"}},
          {{"id", "BOTH"},
           {"atlas", "atlas2"},
           {"textures-prefix", "run_"},
           {"fps", 4},
           {"frames", R"([{"texture": "ignored"}, {"duration": 1.5}])"}}});
    const auto list = factory.createObject("LIST");
    EXPECT_EQ(textures(*list), named({"jump_b", "jump_a"}));
    EXPECT_DOUBLE_EQ(list->getFrameDuration(0), 0.5);
    EXPECT_DOUBLE_EQ(list->getFrameDuration(1), 0.25);

    const auto both = factory.createObject("BOTH");
    EXPECT_EQ(textures(*both), named({"run_01", "run_02", "run_10"})) << "the prefix wins over the list's textures";
    EXPECT_DOUBLE_EQ(both->getFrameDuration(0), 0.25);
    // The duration goes to the second texture in name order, run_02. The first list item has no
    // duration and the third texture has no list item, so both fall back to 1 / 4 s.
    EXPECT_DOUBLE_EQ(both->getFrameDuration(1), 1.5);
    EXPECT_DOUBLE_EQ(both->getFrameDuration(2), 0.25);
}

TEST_F(ClipFactoryTest, LoopsByItsFlagAndPivotsByFractionsOfTheSize) {
    struct Case {
        Data loop;
        bool loops;
    };
    // Starts as an explicit empty list, and all entries go through one load, so the single empty
    // report covers every accepted form of the flag and both pivots.
    Data entries = Data::array();
    const std::vector<Case> cases{{1, true}, {0, false}, {true, true}, {false, false}, {nullptr, false}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Data entry{{"id", "C" + std::to_string(i)}, {"atlas", "atlas2"}, {"textures-prefix", "splash"}, {"fps", 5}};
        // The null case stands for an entry without the key, which must not loop; the null itself
        // is not put into the entry.
        if (!cases[i].loop.is_null()) entry["loop"] = cases[i].loop;
        entries.push_back(entry);
    }
    entries.push_back({{"id", "PIVOT"},
                       {"atlas", "atlas2"},
                       {"textures-prefix", "splash"},
                       {"fps", 5},
                       {"pivot-x", 0.5},
                       {"pivot-y", 1}});
    EXPECT_EQ(load(entries), "");
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(factory.createObject("C" + std::to_string(i))->loop(), cases[i].loops) << cases[i].loop.dump();

    const auto corner = factory.createObject("C0");
    EXPECT_EQ(corner->pivotX(), 0);
    EXPECT_EQ(corner->pivotY(), 0);
    const auto pivoted = factory.createObject("PIVOT");
    // The fractions apply to the 40 x 20 frame: 0.5 * 40 across and 1 * 20 down, so both come to
    // 20.
    EXPECT_DOUBLE_EQ(pivoted->pivotX(), 20);
    EXPECT_DOUBLE_EQ(pivoted->pivotY(), 20);
}

TEST_F(ClipFactoryTest, AnUnusableEntryIsReportedByIdAndLeftOut) {
    // The expected text is only a part of the report, so the wording around it may change freely.
    struct Case {
        Data entry;
        const char* says;
    };
    // Has no source of textures, so it is unusable as it stands and serves as the first case. The
    // other cases add a source or spoil one value.
    const Data base{{"id", "BAD"}, {"atlas", "atlas2"}, {"fps", 10}};
    // Works on a copy, and a changed key overwrites the base's value. Keys can be added or
    // replaced this way but not removed, which is why the missing fps is built separately below.
    auto with = [&base](const Data& changes) {
        Data entry = base;
        entry.update(changes);
        return entry;
    };
    const std::vector<Case> cases{
        {base, "neither \"textures-prefix\" nor \"frames\""},
        {with({{"frames", R"([{"texture": "nowhere"}])"}}), "no texture \"nowhere\""},
        {with({{"frames", R"([{"duration": 1}])"}}), "frames[0] > texture: missing, expected a text"},
        {with({{"frames", "[{not json"}}), "frames: expected the JSON text of a list of objects"},
        {with({{"frames", Data::array({{{"texture", "splash"}}})}}), "frames: found a list, expected a text"},
        {with({{"frames", R"([{"texture": "splash", "duration": -1}])"}}),
         "frames[0] > duration: expected a number above 0"},
        {with({{"textures-prefix", "nothing_"}}), "no texture begins with \"nothing_\""},
        {with({{"textures-prefix", "jump_"}, {"frames", "[{}, {}, {}]"}}), "lists 3 frames for 2 textures"},
        {with({{"textures-prefix", "splash"}, {"fps", 0}}), "fps: expected a number above 0"},
        {with({{"textures-prefix", "splash"}, {"fps", -4}}), "fps: expected a number above 0"},
        {with({{"textures-prefix", "splash"}, {"fps", "fast"}}), "fps: found a text, expected a number"},
        {with({{"textures-prefix", "splash"}, {"atlas", "atlas9"}}), "atlas \"atlas9\" is not loaded"},
        {with({{"textures-prefix", "splash"}, {"pivot-x", "middle"}}), "pivot-x: found a text, expected a number"},
        {with({{"textures-prefix", "splash"}, {"loop", 2}}), "loop: found a number, expected a flag"},
        {with({{"textures-prefix", "splash"}, {"loop", "1"}}), "loop: found a text, expected a flag"},
        {with({{"textures-prefix", 7}}), "textures-prefix: found a number, expected a text"},
    };
    for (const Case& c : cases) {
        // The braces make a list of the one entry, the shape the loader expects.
        const std::string report = load({c.entry});
        EXPECT_NE(report.find("dat10: clip \"BAD\""), std::string::npos) << report;
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
        EXPECT_FALSE(factory.hasClip("BAD")) << c.entry.dump();
    }
    Data withoutFps = base;
    withoutFps.erase("fps");
    withoutFps["textures-prefix"] = "splash";
    EXPECT_NE(load({withoutFps}).find("fps: missing, expected a number"), std::string::npos);
    // Without an id the report falls back to the entry's position in the list, counted from 0.
    EXPECT_NE(load({{{"atlas", "atlas2"}}}).find("clip entry 0: id: missing, expected a text"), std::string::npos);
    EXPECT_NE(load("junk").find("clips > clip: found a text, expected a list; no clips"), std::string::npos)
        << "a table of the wrong shape";
}

TEST_F(ClipFactoryTest, ALaterEntryOfAnIdReplacesTheEarlierOne) {
    // Both definitions arrive in one load; the unusable one below comes in a second load, so it
    // has to displace a clip that was already usable.
    load({{{"id", "SWING"}, {"atlas", "atlas2"}, {"textures-prefix", "run_"}, {"fps", 10}},
          {{"id", "SWING"}, {"atlas", "atlas2"}, {"textures-prefix", "jump_"}, {"fps", 10}}});
    EXPECT_EQ(textures(*factory.createObject("SWING")), named({"jump_a", "jump_b"}));

    load({{{"id", "SWING"}, {"atlas", "atlas2"}, {"fps", 10}}});
    EXPECT_FALSE(factory.hasClip("SWING")) << "an unusable replacement leaves no stale clip behind";
}

TEST_F(ClipFactoryTest, AnIdWithoutADefinitionGetsABlankClipReportedOnce) {
    testing::internal::CaptureStderr();
    // Nothing has been loaded in this test. Callers still get a clip with one frame rather than
    // null, and a separate object on each call.
    const auto first = factory.createObject("PLAYER_RUN");
    const auto second = factory.createObject("PLAYER_RUN");
    const std::string report = testing::internal::GetCapturedStderr();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->numFrames(), 1);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(report.find("no usable clip \"PLAYER_RUN\""), std::string::npos);
    // The first and last positions agree when the name occurs once, but also when it does not
    // occur at all; the check before this one rules that out.
    EXPECT_EQ(report.find("PLAYER_RUN"), report.rfind("PLAYER_RUN")) << "reported once: " << report;
}

}   // namespace
