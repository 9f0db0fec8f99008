/*
 * Sets slider values by code, by taps on the track and by dragging the thumb, and checks the
 * value, the thumb's place and the number of change events. A value from any of these sources is
 * snapped to the step and kept in the range before it counts as a change. The thumb is placed by
 * validate, so tests that read its position call that first.
 */
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvent.h"
#include "unit/ui/UiFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::ui;
using namespace platform::scene;
using testsupport::EventCounter;
using ui_fixtures::Finger;
using ui_fixtures::Textures;

namespace {

// A horizontal slider 0 to 1 in steps of 0.01 with a page of 0.1: track 300 x 10, thumb 20 x 40, at (50, 100).
// The thumb's left edge travels 0 .. 280, so value v puts it at 280 v.
struct SliderScene : ::testing::Test {
    Stage stage{600, 300};
    Finger finger{stage};
    Textures textures;
    Slider slider;
    EventCounter changes;

    SliderScene() {
        slider.setTrackSkin(textures.make(300, 10));
        slider.thumb().setUpSkin(textures.make(20, 40));
        slider.setStep(0.01);
        slider.setPage(0.1);
        slider.setPosition(50, 100);
        stage.addChild(&slider);
        slider.addEventListener(UiEvent::CHANGE, &changes, &EventCounter::onEvent);
    }
};

TEST(SliderSteps, SnapsValuesToTheStepAndKeepsThemInTheRange) {
    struct Case {
        double minimum, maximum, step, value, snapped;
    };
    // Steps count from the minimum, not from zero: 10, 14, 18 for the range 10 to 20 by 4, where
    // 15.9 is 1.475 steps up and goes to 14. The maximum is reached only by a value at or above
    // it, so 19.9 goes to 18 although 20 is nearer.
    const std::vector<Case> cases{
        {0, 1, 0.01, 0.334, 0.33},   {0, 1, 0.01, 0.335, 0.34}, {0, 1, 0.01, -0.2, 0},
        {0, 1, 0.01, 1.5, 1},        {0, 1, 0.3, 0.95, 0.9},    {0, 1, 0.3, 1, 1},   // the ends stay reachable
        {10, 20, 4, 15.9, 14},       {10, 20, 4, 19.9, 18},     {-1, 1, 0.5, 0.2, 0},
        {0, 100, 0, 33.333, 33.333},   // no step: no snapping
    };
    for (const Case& c : cases) {
        Slider slider;
        slider.setMinimum(c.minimum);
        slider.setMaximum(c.maximum);
        slider.setStep(c.step);
        // Set last, so that the value is judged by the case's own range and step.
        slider.setValue(c.value);
        // Compared with a tolerance because multiples of steps such as 0.01 have no exact binary
        // form.
        EXPECT_NEAR(slider.value(), c.snapped, 1e-9)
            << c.value << " in " << c.minimum << ".." << c.maximum << " by " << c.step;
    }
}

TEST_F(SliderScene, ATapOnTheTrackMovesOnePageTowardsTheFingerButNotPastIt) {
    slider.setValue(0.5);   // thumb 190 .. 210 on the stage
    struct Case {
        double x, value;
    };
    // Each tap goes on from the value the one before left. At 0.6 the thumb covers 218 to 238, so
    // 195 is on the track and stands for (195 - 50 - 10) / 280 = 0.48, more than a page away; the
    // tap stops at 0.5.
    for (Case c : {Case{330, 0.6}, Case{330, 0.7}, Case{60, 0.6}, Case{195, 0.5}}) {
        finger.tap(c.x, 105);
        EXPECT_NEAR(slider.value(), c.value, 1e-9) << c.x;
    }
    // Touched value of x 215: (215 - 50 - 10) / 280 = 0.5536 -> snapped 0.55, nearer than a page.
    finger.tap(215, 105);
    EXPECT_NEAR(slider.value(), 0.55, 1e-9);
    EXPECT_EQ(changes.count, 6) << "0.5 first, then one per tap";
}

TEST_F(SliderScene, DraggingTheThumbSetsSteppedValues) {
    slider.validate();
    EXPECT_EQ(slider.thumb().x(), 0);
    finger.press(60, 100);   // on the thumb, 10 into it
    // The grip of 10 into the thumb is kept, so only the distance counts: 70 / 280 = 0.25.
    finger.move(60 + 70, 100);
    EXPECT_NEAR(slider.value(), 0.25, 1e-9);
    finger.move(60 + 71, 100);   // 71 / 280 = 0.2536
    EXPECT_NEAR(slider.value(), 0.25, 1e-9);
    // Far beyond the track; the value stops at the maximum.
    finger.move(600, 100);
    EXPECT_EQ(slider.value(), 1);
    finger.release(600, 100);
    slider.validate();
    EXPECT_EQ(slider.thumb().x(), 280);
    // One change to 0.25 and one to 1. The press and the move that snapped back to 0.25 altered
    // nothing and sent nothing.
    EXPECT_EQ(changes.count, 2);
}

TEST_F(SliderScene, AVerticalSliderHasItsMinimumAtTheBottom) {
    slider.setDirection(Direction::VERTICAL);
    // The fixture's skins are for a horizontal slider, so both are replaced by upright ones; the
    // travel is again 300 - 20 = 280.
    slider.setTrackSkin(textures.make(10, 300));
    slider.thumb().setUpSkin(textures.make(40, 20));
    slider.setValue(0.25);
    slider.validate();
    EXPECT_EQ(slider.width(), 40);
    // y grows downwards, so the value is measured from the far end: 280 * (1 - 0.25) = 210.
    EXPECT_EQ(slider.thumb().y(), 280 * 0.75);
}

}   // namespace
