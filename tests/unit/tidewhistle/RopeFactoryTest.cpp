/*
 * Checks the parts the factory gives each rope, how ropes pass through an object pool, and what
 * happens when the atlas lacks the segment texture. The fixture loads the atlas and clips in
 * SetUp; placedRope() then takes a rope from the factory, resets and places it, and keeps it alive
 * until TearDown. A derived fixture leaves the texture out for the last test.
 */
#include "RopeFixture.h"

#include "ostrane/ObjectPool.h"
#include "platform/scene/Image.h"
#include "tidewhistle/display/ClipGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::scene::MovieClip;
using tidewhistle::GameAtlases;
using tidewhistle::Rope;
using tidewhistle::RopeFactory;

using RopeFactoryTest = RopeFixture;

// More ropes than the factory's pools hold at first (20 images and groups, 15 clips of each swing).
TEST_F(RopeFactoryTest, GivesEveryRopeASegmentAndAnEndPieceOfItsOwnFromTheCoursesAtlas) {
    // The ropes all stay alive in the fixture's list, so a part used twice would show as a
    // repeated address: 25 ropes with 4 parts each must leave 100 entries.
    std::set<const void*> parts;
    constexpr int ROPES = 25;
    for (int i = 0; i < ROPES; ++i) {
        const Rope& rope = placedRope();
        const platform::scene::Image& segment = *rope.longSegment();
        EXPECT_EQ(segment.texture(), GameAtlases::texture("atlas2", RopeFactory::LONG_SEGMENT_TEXTURE));
        EXPECT_EQ(segment.getBounds(&segment), (platform::scene::Rectangle{0, 0, 16, 604})) << "fitted to it";
        EXPECT_FALSE(segment.touchable());
        const tidewhistle::ClipGroup& end = *rope.shortSegment();
        EXPECT_FALSE(end.touchable());
        ASSERT_EQ(end.clips().size(), 2u);
        MovieClip* right = end.getClip(Rope::CLIP_ID_SWING_RIGHT);
        MovieClip* left = end.getClip(Rope::CLIP_ID_SWING_LEFT);
        ASSERT_TRUE(right && left);
        EXPECT_EQ(right->getFrameTexture(0), GameAtlases::texture("atlas2", "rope_swing_right_01"));
        EXPECT_EQ(left->getFrameTexture(0), GameAtlases::texture("atlas2", "rope_swing_left_01"));
        EXPECT_EQ(end.activeClip(), right);
        parts.insert({&segment, &end, right, left});
    }
    EXPECT_EQ(parts.size(), 4u * ROPES);
}

// The pool starts with 10 ropes, so the 11th request makes it grow by 10 to 20.
TEST_F(RopeFactoryTest, FillsTheRopePoolWhichGrowsByItsCountAndTakesRopesBackAsTheyAre) {
    auto pool = ostrane::ObjectPool<Rope>::createFactoryPool(RopeFactory::instance(), 10, 10);
    std::vector<Rope*> taken;
    for (int i = 0; i < 11; ++i) taken.push_back(pool.getObject());
    EXPECT_EQ(pool.size(), 20);
    taken.front()->setEnabled(true);
    pool.returnObject(taken.front());
    EXPECT_TRUE(taken.front()->enabled()) << "the section resets and places its ropes itself";
}

class RopeFactoryWithoutSegmentTest : public RopeFixture {
protected:
    // SetUp builds the atlas from this flag, so it is cleared in the constructor, which runs
    // first.
    RopeFactoryWithoutSegmentTest() { withLongSegment = false; }
};

TEST_F(RopeFactoryWithoutSegmentTest, AMissingSegmentTextureIsToldOnceAndTheRopesStillSwing) {
    testing::internal::CaptureStderr();
    // Each turn makes another rope, so a warning given per rope would leave three lines instead of
    // one.
    for (int i = 0; i < 3; ++i) placedRope().update(1, 0.5);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("long_rope_segment"), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    const platform::scene::Image& segment = *ropes.back()->longSegment();
    EXPECT_EQ(segment.getBounds(&segment), (platform::scene::Rectangle{0, 0, 2, 2})) << "the pool's blank picture";
}

}   // namespace
