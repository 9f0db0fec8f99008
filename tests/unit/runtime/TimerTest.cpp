/*
 * Runs timers on a virtual clock in fixed frames and compares a text log of their callbacks with
 * the expected moments. The fixture moves the clock and then updates the scheduler, so a callback
 * reads the time of the frame in which it fires, not the moment it was due. Handlers are attached
 * before a timer starts, and the log is compared after the run. The later tests stop, restart or
 * destroy timers, partly from inside their own callbacks.
 */
#include "platform/runtime/Timer.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerScheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

// Timers on the virtual clock, advanced like the headless frame loop does.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftovers of earlier tests go first; the clock is switched to virtual afterwards because
        // destroying the singletons would discard that setting.
        Singletons::destroyAll();
        Clock::instance().startVirtual();
    }
    void TearDown() override { Singletons::destroyAll(); }

    void runFor(double milliseconds, double frameLength = 10) {
        // The slack of 1e-9 keeps rounding from adding a frame when the sum ends a hair below the
        // target. Time moves in whole frames, so a length that is no multiple of the frame
        // overshoots.
        for (double run = 0; run < milliseconds - 1e-9; run += frameLength) {
            // The clock must move before the update, or a tick would come one frame late.
            Clock::instance().advance(frameLength);
            TimerScheduler::instance().update();
        }
    }

    // Logs "tick <count> @<ms>" and "complete @<ms>".
    void record(Timer& timer, const std::string& label = "") {
        timer.onTick([this, &timer, label] {
            log.push_back(label + "tick " + std::to_string(timer.currentCount()) + " @" + now());
        });
        timer.onComplete([this, label] { log.push_back(label + "complete @" + now()); });
    }

    // Rounds to whole milliseconds, so a sum such as 99.9999999 still logs as 100.
    static std::string now() { return std::to_string(std::lround(Clock::instance().millisecondsSinceStart())); }

    std::vector<std::string> log;
};

TEST_F(TimerTest, OneShotTicksOnceAndCompletes) {
    Timer timer(100, 1);
    record(timer);
    timer.start();
    runFor(300);
    EXPECT_EQ(log, (std::vector<std::string>{"tick 1 @100", "complete @100"}));
    EXPECT_FALSE(timer.running());
}

TEST_F(TimerTest, RepeatingTimerTicksItsCountThenCompletes) {
    Timer timer(100, 3);
    record(timer);
    runFor(50);
    timer.start();
    runFor(500);
    // The 50 ms before the start do not count towards the delay: 50 + 100 = 150.
    EXPECT_EQ(log, (std::vector<std::string>{"tick 1 @150", "tick 2 @250", "tick 3 @350", "complete @350"}));
}

TEST_F(TimerTest, CountZeroRepeatsUntilStopped) {
    Timer timer(30);
    record(timer);
    timer.start();
    runFor(1000);
    // 33 ticks of 30 ms end at 990; the next would be due at 1020, after the run.
    EXPECT_EQ(timer.currentCount(), 33);
    EXPECT_TRUE(timer.running());
    EXPECT_EQ(log.back(), "tick 33 @990");
}

// Frames of 1/60 s do not add up exactly to the delay; the tick must still come on the frame it is due.
TEST_F(TimerTest, TicksOnTheFrameItIsDueDespiteRounding) {
    Timer timer(100, 1);
    record(timer);
    timer.start();
    runFor(1000.0 / 60 * 6, 1000.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"tick 1 @100", "complete @100"}));
}

TEST_F(TimerTest, StopDuringATickEndsTheTicksWithoutCompleting) {
    Timer timer(100, 5);
    record(timer);
    // Replaces the tick handler set by record, while the completion handler stays in place.
    timer.onTick([&] {
        log.push_back("tick " + std::to_string(timer.currentCount()));
        if (timer.currentCount() == 2) timer.stop();
    });
    timer.start();
    runFor(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"tick 1", "tick 2"}));
    EXPECT_FALSE(timer.running());

    timer.start();   // goes on with the remaining three ticks
    runFor(1000);
    // Two ticks from before the stop, three after it and one completion.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.back(), "complete @1300");
}

TEST_F(TimerTest, ResetStartsTheCountOverAndACompletedTimerCanRunAgain) {
    Timer timer(100, 2);
    record(timer);
    timer.start();
    runFor(150);
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    timer.start();
    runFor(300);
    timer.start();
    runFor(200);
    // The reset at 150 drops the 50 ms already waited, so the next tick comes at 250 and not at
    // 200. The last start is at 450 and needs no reset, because the timer had completed.
    EXPECT_EQ(log, (std::vector<std::string>{"tick 1 @100", "tick 1 @250", "tick 2 @350", "complete @350",
                                             "tick 1 @550", "tick 2 @650", "complete @650"}));
}

TEST_F(TimerTest, ALongFrameFiresEveryDueTickInTimeOrder) {
    Timer slow(100, 2);
    Timer fast(60, 3);
    record(slow, "slow ");
    record(fast, "fast ");
    slow.start();
    fast.start();
    runFor(250, 250);
    // Ticks were due at 60, 100, 120, 180 and 200, which gives the order. The log shows 250
    // throughout because the clock had already moved the whole frame.
    EXPECT_EQ(log,
              (std::vector<std::string>{"fast tick 1 @250", "slow tick 1 @250", "fast tick 2 @250", "fast tick 3 @250",
                                        "fast complete @250", "slow tick 2 @250", "slow complete @250"}));
}

// The touch-lag fix drops its timer from its own callback.
TEST_F(TimerTest, MayBeDestroyedFromItsOwnCallbacks) {
    auto onTick = std::make_unique<Timer>(100, 0);
    auto onComplete = std::make_unique<Timer>(100, 1);
    int ticks = 0;
    onTick->onTick([&] {
        ++ticks;
        // A count of 0 would repeat without end, so the single tick shows that destruction ended
        // the series.
        onTick.reset();
    });
    onComplete->onComplete([&] { onComplete.reset(); });
    onTick->start();
    onComplete->start();
    runFor(500);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(onTick);
    EXPECT_FALSE(onComplete);
}

TEST_F(TimerTest, DestroyedWhileRunningNeverTicks) {
    int ticks = 0;
    {
        Timer timer(100);
        timer.onTick([&] { ++ticks; });
        timer.start();
        runFor(50);
    }
    // Runs well past 100 ms, when the first tick would have been due.
    runFor(500);
    EXPECT_EQ(ticks, 0);
}

}   // namespace
}   // namespace platform::runtime
