/*
 * Checks a row of splash clips that jump up and fall back once while their frames play. Sizes and
 * timings vary by chance, so the tests state ranges or moments at which every splash must be
 * rising or done, while places and first frames are exact. Movement and frames both advance
 * through the effect's own advanceTime, and stopping it halts both.
 */
#include "WaterEffectsFixture.h"

#include "platform/scene/MovieClip.h"
#include "tidewhistle/gameplay/WaterSplashes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::scene::MovieClip;
using tidewhistle::WaterSplashes;

class WaterSplashesTest : public WaterEffectsFixture {
protected:
    static MovieClip& splash(WaterSplashes& splashes, int index) {
        return dynamic_cast<MovieClip&>(*splashes.getChildAt(index));
    }
};

TEST_F(WaterSplashesTest, FiveSplashesStandInARowRiseAndFallBackOnce) {
    WaterSplashes splashes(5);
    ASSERT_EQ(splashes.numChildren(), 5);
    ASSERT_DOUBLE_EQ(splashes.splashWidth(), SPLASH_WIDTH);
    splashes.startEffect();
    // In splash widths: neighbours stand 0.6 apart, at 0.6 * (i - 2.5), which gives -1.5 for the
    // first and 0.9 for the last of five.
    const double xs[] = {-1.5, -0.9, -0.3, 0.3, 0.9};
    for (int i = 0; i < 5; ++i) {
        MovieClip& clip = splash(splashes, i);
        EXPECT_NEAR(clip.x(), xs[i] * SPLASH_WIDTH, 1e-9) << i;
        EXPECT_DOUBLE_EQ(clip.y(), WaterSplashes::SPLASH_Y) << i;
        EXPECT_GE(clip.scaleX(), 1.2) << i;
        EXPECT_LT(clip.scaleX(), 1.7) << i;
        EXPECT_DOUBLE_EQ(clip.scaleY(), clip.scaleX()) << i;
    }
    splashes.advanceTime(0.25);   // every rise lasts at least this long
    for (int i = 0; i < 5; ++i) {
        // Rising makes y smaller, so a splash on its way up lies strictly between SPLASH_TOP_Y and
        // SPLASH_Y.
        EXPECT_LT(splash(splashes, i).y(), WaterSplashes::SPLASH_Y) << i << " rising";
        EXPECT_GT(splash(splashes, i).y(), WaterSplashes::SPLASH_TOP_Y) << i << " rising";
    }
    // Together with the earlier 0.25 this makes 1.15 s, just past the longest run.
    splashes.advanceTime(0.9);   // every rise and fall is over within 1.1 s
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(splash(splashes, i).y(), WaterSplashes::SPLASH_Y) << i << " back down";
        EXPECT_NEAR(splash(splashes, i).x(), xs[i] * SPLASH_WIDTH, 1e-9) << i;
    }
}

TEST_F(WaterSplashesTest, ClipsStartOnFramesCountedFromTheLastSplashAndPlayOnTheirScheduler) {
    WaterSplashes splashes(5);
    splashes.startEffect();
    // The frame is the distance to the last splash modulo 3: for the first, 4 % 3 = 1, and for the
    // third, 2 % 3 = 2.
    const int frames[] = {1, 0, 2, 1, 0};   // three frames a clip: the last splash starts at 0
    for (int i = 0; i < 5; ++i) EXPECT_EQ(splash(splashes, i).currentFrame(), frames[i]) << i;

    // At 10 frames per second a frame lasts 0.1 s, so 0.15 s brings the last splash from frame 0
    // to frame 1.
    splashes.advanceTime(0.15);
    EXPECT_EQ(splash(splashes, 4).currentFrame(), 1) << "the clip advances with the effect";
    splashes.advanceTime(1);
    EXPECT_EQ(splash(splashes, 4).currentFrame(), 2) << "played once, it rests on its last frame";

    splashes.startEffect();
    EXPECT_EQ(splash(splashes, 4).currentFrame(), 0) << "a new start plays it again";
    splashes.stopEffect();
    splashes.advanceTime(0.5);
    // Half a second would have carried a running clip to its last frame, and a running rise away
    // from SPLASH_Y.
    EXPECT_EQ(splash(splashes, 4).currentFrame(), 0) << "stopped";
    EXPECT_DOUBLE_EQ(splash(splashes, 4).y(), WaterSplashes::SPLASH_Y);
}

TEST_F(WaterSplashesTest, TheDefaultRowHasThreeSplashesAndAnEmptyRowStartsNothing) {
    EXPECT_EQ(WaterSplashes().numChildren(), 3);
    WaterSplashes empty(0);
    empty.startEffect();
    empty.advanceTime(1);
    EXPECT_EQ(empty.numChildren(), 0);
    // With no clip to measure, the width is 0.
    EXPECT_DOUBLE_EQ(empty.splashWidth(), 0);
}

}   // namespace
