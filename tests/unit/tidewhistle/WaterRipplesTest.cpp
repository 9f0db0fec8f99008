/*
 * Checks the ripple effect by comparing its two rings with a curve worked out anew at chosen
 * times. Both rings follow the same curve, the second one SECOND_RING_DELAY later, so a single
 * helper serves for both once the delay is taken off the time. Nothing runs by itself: the test
 * starts the effect and then passes elapsed time to advanceTime.
 */
#include "WaterEffectsFixture.h"

#include "platform/scene/Image.h"
#include "platform/scene/Transitions.h"
#include "tidewhistle/gameplay/WaterRipples.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::scene::Image;
using platform::scene::Transitions;
using tidewhistle::WaterRipples;

class WaterRipplesTest : public WaterEffectsFixture {
protected:
    // The cast is to a reference, so a child that is not an image throws instead of giving a null
    // pointer.
    static Image& ring(WaterRipples& ripples, int index) { return dynamic_cast<Image&>(*ripples.getChildAt(index)); }

    // Where a ring stands once it has run for that long (0 or less: not yet started).
    static void expectRingAt(Image& image, double ringTime, const char* what) {
        // The ratio is held at 1 after RING_TIME, so a finished ring is expected to keep its end
        // look. Before its start a ring has scale 0 and alpha 0.99, unseen because of its size.
        const double eased =
            ringTime <= 0 ? 0 : Transitions::easeOut(std::min(ringTime / WaterRipples::RING_TIME, 1.0));
        EXPECT_NEAR(image.scaleX(), WaterRipples::RING_END_SCALE * eased, 1e-6) << what;
        EXPECT_NEAR(image.scaleY(), WaterRipples::RING_END_SCALE * eased, 1e-6) << what;
        EXPECT_NEAR(image.alpha(), 0.99 * (1 - eased), 1e-6) << what;
    }
};

TEST_F(WaterRipplesTest, TwoCentredRingsGrowAndFadeTheSecondAfterTheFirst) {
    WaterRipples ripples;
    ASSERT_EQ(ripples.numChildren(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(ring(ripples, i).pivotX(), 100);
        EXPECT_DOUBLE_EQ(ring(ripples, i).pivotY(), 25);
    }
    ripples.startEffect();
    struct Step {
        double at;   // seconds since the start
        const char* what;
    };
    double now = 0;
    for (const Step step :
         {Step{0, "at the start"}, Step{0.15, "first ring under way"}, Step{0.45, "both rings under way"},
          Step{0.6, "first ring gone"}, Step{0.9, "both gone"}, Step{1.5, "and they stay gone"}}) {
        // advanceTime takes the time passed since the last call, not the time since the start, so
        // the step from 0.15 to 0.45 passes 0.3.
        ripples.advanceTime(step.at - now);
        now = step.at;
        expectRingAt(ring(ripples, 0), now, step.what);
        expectRingAt(ring(ripples, 1), now - WaterRipples::SECOND_RING_DELAY, step.what);
    }
}

TEST_F(WaterRipplesTest, RestartingWhilePlayingStartsBothRingsFromNothingAndStoppingFreezesThem) {
    WaterRipples ripples;
    ripples.startEffect();
    ripples.advanceTime(0.45);
    // By now the rings have run for a while, so leftovers of the first run would show as a scale
    // above 0.
    ripples.startEffect();
    expectRingAt(ring(ripples, 0), 0, "first ring restarted");
    expectRingAt(ring(ripples, 1), 0, "second ring restarted");
    ripples.advanceTime(0.15);
    expectRingAt(ring(ripples, 0), 0.15, "first ring from its new start");
    // This holds because 0.15 s is no longer than the second ring's delay, which must count from
    // the new start and not from the first one.
    expectRingAt(ring(ripples, 1), 0, "second ring waits again");

    ripples.stopEffect();
    ripples.advanceTime(0.3);
    // Had the effect kept running, this ring would stand at 0.45 s.
    expectRingAt(ring(ripples, 0), 0.15, "stopped");
}

}   // namespace
