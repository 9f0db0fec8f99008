#include "ScreensFixture.h"

#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/gameplay/Background.h"

#include <gtest/gtest.h>

namespace {

using platform::scene::Image;
using tidewhistle::Background;
using tidewhistle::GameAtlases;

// Backdrop rows of the fixture's atlas4: 1016 wide, 160 high.
class BackgroundTest : public ScreensFixture {
protected:
    static constexpr double SCALE = Background::WIDTH / 1016;

    // Children from the back: sky 1 a, b, sea 1 a, b, sky 2 a, b, sea 2 a, b.
    Image& image(Background& background, int child) { return dynamic_cast<Image&>(*background.getChildAt(child)); }
    platform::scene::Texture* texture(std::string_view name) { return GameAtlases::texture("atlas4", name); }
};

TEST_F(BackgroundTest, StacksItsRowsFromTheTopAndPairsTheirImagesAcrossTheWidth) {
    Background background;
    ASSERT_EQ(background.numChildren(), 8);
    const double row = 160 * SCALE;
    struct Case {
        int a;   // child index of the row's image a; b follows it
        double y;
        const char* textureA;
        const char* textureB;
    };
    for (const Case c : {Case{0, 0, "sky1_a", "sky1_a"}, Case{4, row, "sky2_a", "sky2_a"},
                         Case{2, 2 * row, "sea1_a", "sea1_a"}, Case{6, 3 * row, "sea2_a", "sea2_b"}}) {
        for (int side = 0; side < 2; ++side) {
            Image& img = image(background, c.a + side);
            EXPECT_DOUBLE_EQ(img.scaleX(), SCALE) << c.a;
            EXPECT_DOUBLE_EQ(img.y(), c.y) << c.a;
            EXPECT_DOUBLE_EQ(img.x(), side * Background::WIDTH) << c.a;
            EXPECT_EQ(img.texture(), texture(side == 0 ? c.textureA : c.textureB)) << c.a;
            EXPECT_EQ(img.blendMode(), platform::scene::BlendMode::NONE);
        }
    }
}

TEST_F(BackgroundTest, SeaRowsFollowTheCameraBothWaysThroughTheirPattern) {
    Background background(-30, -20, -0.2, -0.3);
    Image& a = image(background, 2);
    Image& b = image(background, 3);
    struct Step {
        double cameraX;   // each step moves the row by one width (factor -0.2)
        double aX, bX;
        const char* textureB;
    };
    const Step steps[] = {
        {5680, Background::WIDTH, 0, "sea1_a"},    // a wraps to the right of b: counter 1
        {11360, 0, Background::WIDTH, "sea1_b"},   // then b: counter 2, the pattern's "sea1_b"
        {5680, Background::WIDTH, 0, "sea1_a"},    // the camera goes back: b wraps to the left, counter 1
    };
    for (const Step& step : steps) {
        background.update(0, step.cameraX);
        EXPECT_DOUBLE_EQ(a.x(), step.aX) << step.cameraX;
        EXPECT_DOUBLE_EQ(b.x(), step.bX) << step.cameraX;
        EXPECT_EQ(b.texture(), texture(step.textureB)) << step.cameraX;
    }
    background.reset();
    EXPECT_DOUBLE_EQ(a.x(), 0);
    EXPECT_DOUBLE_EQ(b.x(), Background::WIDTH);
}

TEST_F(BackgroundTest, SkyRowsDriftOnTheClockAndWrapOnlyToTheLeft) {
    Background background(-30, 30, 0, 0);
    background.update(Background::WIDTH / 30, 0);
    EXPECT_DOUBLE_EQ(image(background, 0).x(), Background::WIDTH) << "sky 1 a wrapped behind b";
    EXPECT_DOUBLE_EQ(image(background, 1).x(), 0);
    EXPECT_DOUBLE_EQ(image(background, 4).x(), Background::WIDTH) << "sky 2 drifts right and stays";
    EXPECT_DOUBLE_EQ(image(background, 5).x(), 2 * Background::WIDTH);
}

// The run's backdrop against the camera: each sea row moves by its factor times the camera's move, the sky not at
// all without time; a backdrop of four zeros stays put.
TEST_F(BackgroundTest, SeaRowsMoveByTheirFactorOfTheCamerasMove) {
    Background run(-30, -20, -0.05, -0.5);
    Background still(0, 0, 0, 0);
    struct Step {
        Background* background;
        double cameraX;   // where the camera stands at this step
        double sea1X, sea2X;
    };
    for (const Step step : {Step{&run, 100, -5, -50},   // the first step after the reset: the whole offset
                            Step{&run, 60, -3, -30},    // back by 40: the rows come back by 2 and 20
                            Step{&run, 60, -3, -30},    // no camera move and no time: nothing moves
                            Step{&still, 5000, 0, 0}}) {
        step.background->update(0, step.cameraX);
        EXPECT_DOUBLE_EQ(image(*step.background, 2).x(), step.sea1X) << step.cameraX;
        EXPECT_DOUBLE_EQ(image(*step.background, 6).x(), step.sea2X) << step.cameraX;
        EXPECT_DOUBLE_EQ(image(*step.background, 0).x(), 0) << "the sky needs time to drift";
    }
}

// The camera going back before the start: sea row 2's image b wraps to the left with the counter at -1, which shows
// the pattern's first texture.
TEST_F(BackgroundTest, ACounterBelowZeroShowsThePatternsFirstTexture) {
    Background background(0, 0, -0.2, -0.3);
    Image& b = image(background, 7);
    ASSERT_EQ(b.texture(), texture("sea2_b"));
    background.update(0, -10);   // the row moves 3 to the right: b passes x 1136
    EXPECT_DOUBLE_EQ(b.x(), 3 - Background::WIDTH);
    EXPECT_EQ(b.texture(), texture("sea2_a"));
}

}   // namespace
