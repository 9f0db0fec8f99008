#include "tidewhistle/powerups/Boost.h"
#include "PowerUpFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using tidewhistle::Boost;
using tidewhistle::Constants;

namespace {

// The boost of speed x2, a second up and a second down, 10 s long.
class BoostTest : public PowerUpFixture {
protected:
    Boost& boost() { return kind<Boost>(Constants::POWER_UP_BOOST); }
    static double slot() { return scaledClock().getScale(Constants::BOOST_TIME_SCALE_ID); }
    double glow() { return boost().effect()->alpha(); }

    // Runs until the given time since the switch-on, checking the speed slot and the glow's alpha there.
    struct Sample {
        double time, slot, alpha;
    };
    void expectSamples(const std::vector<Sample>& samples, double since = 0) {
        constexpr double STEP = 1.0 / 60;
        double now = since;
        for (const Sample& s : samples) {
            run(s.time - now);
            now = s.time;
            EXPECT_NEAR(slot(), s.slot, 2 * STEP) << "at " << s.time;
            EXPECT_NEAR(glow(), s.alpha, 4 * STEP) << "at " << s.time;
        }
    }
};

// The speed rises over the first second and falls over the last; the glow fades in over the first half second and
// out over the last, holding at 0.99 between.
TEST_F(BoostTest, ItRampsTheSpeedUpAndDownAndFadesItsGlowInAndOut) {
    boost().setEnabled(true);
    EXPECT_EQ(glow(), 0);
    expectSamples({{0.25, 1.25, 0.5},
                   {0.5, 1.5, 0.99},
                   {1, 2, 0.99},
                   {5, 2, 0.99},
                   {9, 2, 0.99},
                   {9.5, 1.5, 0.99},
                   {9.75, 1.25, 0.5},
                   {9.99, 1, 0}});
    EXPECT_TRUE(boost().enabled());
    run(0.1);
    EXPECT_FALSE(boost().enabled());
    EXPECT_NEAR(slot(), 1, 1e-9) << "back at 1 once the ramp has run";
}

// Picked up again at 6 s: a second switch-on event, the glow from 0 again, and the full 10 s from then, the slow-down
// at their end.
TEST_F(BoostTest, PickedUpAgainItStartsOverAsFromOff) {
    listenToSwitches();
    boost().setEnabled(true);
    run(6);
    boost().setEnabled(true);
    EXPECT_EQ(switches, (std::vector<std::string>{"EVENT_POWER_UP_ENABLED 1", "EVENT_POWER_UP_ENABLED 1"}));
    expectSamples({{6.25, 2, 0.5}, {14.9, 2, 0.99}, {15.5, 1.5, 0.99}}, 6);
    EXPECT_TRUE(boost().enabled());
    run(0.6);
    EXPECT_FALSE(boost().enabled());
    EXPECT_EQ(switches.back(), "EVENT_POWER_UP_DISABLED 1");
}

// Ramp times of 0 change the speed at once and show the glow at once, without a fade that divides by 0.
TEST_F(BoostTest, RampTimesOfZeroChangeTheSpeedAndTheGlowAtOnce) {
    load(table(2, 0, 0));
    boost().setEnabled(true);
    EXPECT_EQ(slot(), 2);
    EXPECT_EQ(glow(), Boost::LOOK_ALPHA_LIMIT);
    run(1.0 / 60);
    EXPECT_EQ(glow(), Boost::LOOK_ALPHA_LIMIT);
    run(9.95);
    EXPECT_EQ(slot(), 2);
    EXPECT_EQ(glow(), Boost::LOOK_ALPHA_LIMIT);
    run(0.1);
    EXPECT_FALSE(boost().enabled());
    EXPECT_EQ(slot(), 1);
}

// From its switch-on the next rope is grabbed without a press; at its switch-off a press is needed again and the
// controls are free.
TEST_F(BoostTest, ItGrabsWithoutAPressWhileOn) {
    boost().setEnabled(true);
    EXPECT_TRUE(gameplay().pressedGrabTimely());
    boost().setEnabled(false);
    EXPECT_FALSE(gameplay().pressedGrabTimely());
}

// Off a mount the glow's middle lies at the player: the look is drawn at 2.5 times its texture's size.
TEST_F(BoostTest, ItsGlowIsPivotedAtItsMiddleOffTheMount) {
    boost().setEnabled(true);
    const platform::scene::DisplayObjectContainer& look = *boost().effect();
    ASSERT_EQ(look.numChildren(), 1);
    EXPECT_EQ(look.getChildAt(0)->width(), 120 * Boost::LOOK_SCALE);
    EXPECT_EQ(look.pivotX(), 120 * Boost::LOOK_SCALE / 2);
    EXPECT_EQ(look.pivotY(), 60 * Boost::LOOK_SCALE / 2);
}

}   // namespace
