/*
 * Steps a Time by hand with fixed amounts and reads back deltaTime(), time() and the slot factors.
 * The clock starts paused and a paused update changes nothing, so the tests resume it before they
 * expect movement. Slot tweens advance inside update() after that step's delta is taken, which is
 * why the expected lists lag the factor by one step.
 */
#include "tidewhistle/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

using tidewhistle::Time;

namespace {

std::vector<double> deltas(Time& clock, int steps, double dt) {
    std::vector<double> out;
    for (int i = 0; i < steps; ++i) {
        clock.update(dt);
        out.push_back(clock.deltaTime());
    }
    return out;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "step " << i;
}

TEST(Time, AClockWithoutSlotsAddsItsStepsOnlyWhileRunning) {
    Time clock;
    clock.update(0.5);
    EXPECT_EQ(clock.time(), 0);
    clock.resume();
    clock.update(0.25);
    clock.update(0.5);
    EXPECT_EQ(clock.deltaTime(), 0.5);
    EXPECT_EQ(clock.time(), 0.75);
    clock.pause();
    clock.update(1);
    EXPECT_EQ(clock.deltaTime(), 0.5);   // the last running step's
    EXPECT_EQ(clock.time(), 0.75);
}

TEST(Time, SlotFactorsMultiplyTheStepFromTheLastSlotToTheFirst) {
    Time clock(3);
    clock.resume();
    clock.setScale(0, 1.99);
    clock.setScale(1, 2.39);
    clock.setScale(2, 0.37);
    clock.update(0.1);
    // Compared exactly, not with a tolerance, because the order of the multiplications is what is
    // tested.
    EXPECT_EQ(clock.deltaTime(), ((0.1 * 0.37) * 2.39) * 1.99);   // another order rounds differently
    EXPECT_NE(clock.deltaTime(), ((0.1 * 1.99) * 2.39) * 0.37);
}

TEST(Time, ASlotTweenedToZeroFreezesTheClockAndATweenBackThawsIt) {
    Time clock(1);
    clock.resume();
    // From 1 to 0 in 0.5 s the factor loses 0.2 a step, so the second step is 0.1 * 0.8 = 0.08.
    clock.scale(0, 0, 0.5);
    // A factor changed by the tween counts from the next step on.
    expectNear(deltas(clock, 6, 0.1), {0.1, 0.08, 0.06, 0.04, 0.02, 0});
    const double frozen = clock.time();
    // The tween has to run on the raw step: on the scaled one, a clock frozen at 0 could not thaw.
    clock.scale(0, 1, 0.3);
    expectNear(deltas(clock, 4, 0.1), {0, 0.1 / 3, 0.2 / 3, 0.1});
    EXPECT_NEAR(clock.time(), frozen + 0.2, 1e-9);
}

TEST(Time, AScaleStopsTheSlotsTweenWhereItIs) {
    Time clock(1);
    clock.resume();
    clock.scale(0, 0, 1);
    deltas(clock, 5, 0.1);
    EXPECT_NEAR(clock.getScale(0), 0.5, 1e-9);
    // One step is a fifth of 0.5 s, and a fifth of the way from 0.5 to 1 gives 0.6.
    clock.scale(0, 1, 0.5);   // from 0.5 up to 1
    deltas(clock, 1, 0.1);
    EXPECT_NEAR(clock.getScale(0), 0.6, 1e-9);
    clock.scale(0, 2);   // at once, and the tween is gone
    deltas(clock, 3, 0.1);
    EXPECT_EQ(clock.getScale(0), 2);
}

TEST(Time, SetScaleLeavesARunningTweenGoing) {
    Time clock(1);
    clock.resume();
    clock.scale(0, 0, 0.2);
    deltas(clock, 1, 0.1);
    // The 5 lasts until the next update, where the tween reaches its end and writes 0.
    clock.setScale(0, 5);
    deltas(clock, 1, 0.1);
    EXPECT_NEAR(clock.getScale(0), 0, 1e-9);
}

TEST(Time, ATweenStartedWhilePausedWaitsForTheClockToRun) {
    Time clock(1);
    clock.scale(0, 0, 0.2);
    deltas(clock, 5, 0.1);
    EXPECT_EQ(clock.getScale(0), 1);
    clock.resume();
    deltas(clock, 1, 0.1);
    EXPECT_NEAR(clock.getScale(0), 0.5, 1e-9);
}

TEST(Time, ResetPausesZeroesAndStopsTheTweens) {
    Time clock(2);
    clock.resume();
    clock.scale(0, 0, 1);
    clock.setScale(1, 3);
    deltas(clock, 2, 0.1);
    clock.reset();
    EXPECT_TRUE(clock.paused());
    EXPECT_EQ(clock.time(), 0);
    EXPECT_EQ(clock.deltaTime(), 0);
    clock.resume();
    // A slot 1 still at 3 would give 10.9 after the three steps.
    clock.setTime(10);
    deltas(clock, 3, 0.1);
    EXPECT_EQ(clock.getScale(0), 1);
    EXPECT_EQ(clock.getScale(1), 1);
    EXPECT_NEAR(clock.time(), 10.3, 1e-9);
}

}   // namespace
