/*
 * Checks how MainLoop::cut divides a frame's seconds into sub-steps, comparing the count first,
 * then the length and flag of each one.
 */
#include "tidewhistle/game/MainLoop.h"

#include <gtest/gtest.h>

#include <vector>

using tidewhistle::MainLoop;

TEST(MainLoopCut, CutsAFrameIntoFullStepsAndAShorterRestFlaggingTheLastOnes) {
    const double step = MainLoop::stepLengthFor(60);   // 0.0156667 s
    struct Case {
        double frame;
        std::vector<MainLoop::SubStep> subSteps;
    };
    std::vector<MainLoop::SubStep> halfSecond(10, {step, false});
    halfSecond.back().lastSubStep = true;   // the limit: the rest of the frame is dropped
    // In 0.04 s two full steps fit (0.0313333 s) and 0.0086667 s remain; both the last full step
    // and the rest carry the flag. At 0.5 s the cut ends after ten steps, so the tenth alone is
    // flagged.
    const Case cases[] = {
        {0, {}},
        {0.01, {{0.01, true}}},
        {step, {{step, true}}},
        {1.0 / 60, {{step, true}, {0.001, true}}},
        {0.04, {{step, false}, {step, true}, {0.04 - 2 * step, true}}},
        {0.5, halfSecond},
    };
    for (const Case& c : cases) {
        const MainLoop::Frame frame = MainLoop::cut(c.frame, step);
        ASSERT_EQ(frame.count, static_cast<int>(c.subSteps.size())) << c.frame;
        for (int i = 0; i < frame.count; ++i) {
            EXPECT_NEAR(frame.subSteps[i].length, c.subSteps[i].length, 1e-9) << c.frame << " #" << i;
            EXPECT_EQ(frame.subSteps[i].lastSubStep, c.subSteps[i].lastSubStep) << c.frame << " #" << i;
        }
    }
}
