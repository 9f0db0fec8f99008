/*
 * Drives tweens and transition curves by hand through advanceTime, so each expected value follows
 * from the seconds passed in and not from a real clock. The tests set targets and options on a
 * Tween, step it, and read the animated property or the recorded callbacks straight afterwards.
 * Targets are display objects, a plain class with a getter and setter, and a bare double. The last
 * test also runs a tween inside an AnimationScheduler, to show when a finished one leaves it.
 */
#include "platform/scene/Tween.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Quad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::scene;

namespace {

// A non-display object with a getter/setter property.
class Gauge {
public:
    double level() const { return _level; }
    void setLevel(double value) { _level = value; }

private:
    double _level = 0;
};

}   // namespace

TEST(Transitions, StartAtZeroAndEndAtOneByFunctionAndByName) {
    const char* names[] = {"linear",     "easeIn",      "easeOut",        "easeInOut",
                           "easeInBack", "easeOutBack", "easeOutElastic", "easeOutBounce"};
    for (const char* name : names) {
        const Transition t = Transitions::byName(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_NEAR(t(0), 0, 1e-12) << name;
        EXPECT_NEAR(t(1), 1, 1e-12) << name;
    }
    // An unknown name gives a null function and not a fallback curve.
    EXPECT_EQ(Transitions::byName("wobble"), nullptr);
}

TEST(Transitions, OvershootWhereTheirNamesSay) {
    // The back and elastic curves leave the 0..1 range between their ends, so a property driven by
    // them passes its start or target for a while.
    EXPECT_LT(Transitions::easeInBack(0.2), 0);
    EXPECT_GT(Transitions::easeOutBack(0.8), 1);
    EXPECT_GT(Transitions::easeOutElastic(0.1), 1);
    EXPECT_DOUBLE_EQ(Transitions::easeInOut(0.5), 0.5);
    EXPECT_LT(Transitions::easeIn(0.5), 0.5);
    EXPECT_GT(Transitions::easeOut(0.5), 0.5);
}

TEST(Tween, MovesFromTheValueAtItsStartAfterTheDelay) {
    Quad quad(1, 1);
    Tween tween(&quad, 1.0);
    tween.moveTo(100, 50);
    tween.setDelay(0.5);
    quad.setX(20);            // changed before the tween starts: the start value is taken at the start
    tween.advanceTime(0.5);   // the delay has just run out
    EXPECT_DOUBLE_EQ(quad.x(), 20);
    // Half of the one-second run: x is 20 + (100 - 20) * 0.5 = 60, y is 0 + 50 * 0.5 = 25.
    tween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(quad.x(), 60);
    EXPECT_DOUBLE_EQ(quad.y(), 25);
    // Only half a second is left to run; the surplus does not carry the value past its target.
    tween.advanceTime(2);
    EXPECT_DOUBLE_EQ(quad.x(), 100);
    EXPECT_TRUE(tween.isComplete());
}

TEST(Tween, AnimatesGetterSetterPairsAndPlainDoubles) {
    Gauge gauge;
    double plain = 10;
    Tween tween(nullptr, 2.0);
    tween.animate(&gauge, &Gauge::level, &Gauge::setLevel, 8);
    tween.animate(&plain, 0);
    // A quarter of the two seconds: 0 towards 8 gives 2, and 10 down towards 0 gives 7.5.
    tween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(gauge.level(), 2);
    EXPECT_DOUBLE_EQ(plain, 7.5);
}

TEST(Tween, RepeatsReversesAndWaitsBetweenPasses) {
    struct Case {
        std::string label;
        int repeatCount;
        bool reverse;
        double repeatDelay;
        std::vector<double> steps;      // advance by each
        std::vector<double> expected;   // alpha after each
        bool complete;
    };
    // In the delay row the first pass ends after 1 s, alpha holds at 1 for the second of waiting,
    // and the last 0.5 s brings the new pass halfway. A repeat count of 0 never completes; its
    // fourth step is a quarter into a backward pass, 1 - 0.25 = 0.75. In the last row 1.25 s
    // finishes one pass and spends the remaining 0.25 s on the next, which starts again from 0.
    const Case cases[] = {
        {"two passes", 2, false, 0, {0.5, 0.5, 0.5, 0.5}, {0.5, 1, 0.5, 1}, true},
        {"reversed second pass", 2, true, 0, {0.5, 0.5, 0.5, 0.5}, {0.5, 1, 0.5, 0}, true},
        {"delay between passes", 2, false, 1, {1, 0.5, 0.5, 0.5}, {1, 1, 1, 0.5}, false},
        {"forever", 0, true, 0, {1, 1, 1, 0.25}, {1, 0, 1, 0.75}, false},
        {"carry over a pass end", 2, false, 0, {1.25}, {0.25}, false},
    };
    for (const Case& c : cases) {
        Quad quad(1, 1);
        quad.setAlpha(0);
        Tween tween(&quad, 1.0);
        tween.fadeTo(1);
        tween.setRepeatCount(c.repeatCount);
        tween.setReverse(c.reverse);
        tween.setRepeatDelay(c.repeatDelay);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            tween.advanceTime(c.steps[i]);
            EXPECT_NEAR(quad.alpha(), c.expected[i], 1e-12) << c.label << " step " << i;
        }
        EXPECT_EQ(tween.isComplete(), c.complete) << c.label;
    }
}

TEST(Tween, CallsBackInOrder) {
    std::vector<std::string> calls;
    Tween tween(nullptr, 1.0);
    tween.setRepeatCount(2);
    tween.setOnStart([&] { calls.push_back("start"); });
    tween.setOnUpdate([&] { calls.push_back("update"); });
    tween.setOnRepeat([&] { calls.push_back("repeat"); });
    tween.setOnComplete([&] { calls.push_back("complete"); });
    // The first call ends pass one and reports start, update and repeat; the second reports update
    // and complete; the third finds the tween finished and adds nothing.
    tween.advanceTime(1);
    tween.advanceTime(1);
    tween.advanceTime(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "repeat", "update", "complete"}));
}

TEST(Tween, ACallbackStaysForLaterPassesUnlessItReplacedItself) {
    std::vector<std::string> calls;
    Tween tween(nullptr, 1.0);
    tween.setRepeatCount(3);
    // The handler replaces itself while it is running, and the replacement must still be there
    // once the old one returns. Three passes have two repeats between them, hence one call of
    // each.
    tween.setOnRepeat([&] {
        calls.push_back("first");
        tween.setOnRepeat([&] { calls.push_back("second"); });
    });
    tween.setOnUpdate([&] { calls.push_back("update"); });
    for (int pass = 0; pass < 3; ++pass) tween.advanceTime(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "first", "update", "second", "update"}));
}

TEST(Tween, RestartReplacesEverythingAlsoFromItsOwnCompletion) {
    Quad first(1, 1), second(1, 1);
    Tween tween(&first, 1.0, &Transitions::easeIn);
    tween.moveTo(10, 10);
    tween.setDelay(3);
    tween.setRepeatCount(5);
    int firstCompletions = 0;
    tween.setOnComplete([&] { ++firstCompletions; });

    // The curve, delay, repeat count and completion handler set above must all be gone after this:
    // 1 s of 2 gives 40 * 0.5 = 20, and the old counter stays at 0.
    tween.reset(&second, 2.0);
    tween.animate(&DisplayObject::x, &DisplayObject::setX, 40);
    tween.advanceTime(1);
    EXPECT_EQ(first.x(), 0);
    EXPECT_DOUBLE_EQ(second.x(), 20);   // linear, no delay
    EXPECT_EQ(second.y(), 0);
    tween.advanceTime(1);
    EXPECT_TRUE(tween.isComplete());
    EXPECT_EQ(firstCompletions, 0);

    // A completion handler that restarts the tween: the new run waits for the next step.
    AnimationScheduler scheduler;
    Tween blink(&first, 0.5);
    blink.fadeTo(0);
    int runs = 0;
    blink.setOnComplete([&] {
        // The second completion returns without a restart, so the tween can end and leave the
        // scheduler.
        if (++runs > 1) return;
        blink.reset(&first, 0.5);
        blink.fadeTo(1);
    });
    scheduler.add(&blink);
    // The 0.25 s beyond the end of the first run is not handed to the restarted one; otherwise
    // alpha would already be 0.5.
    scheduler.advanceTime(0.75);
    EXPECT_EQ(first.alpha(), 0);
    EXPECT_TRUE(scheduler.contains(&blink));   // restarted, so it stays
    scheduler.advanceTime(0.5);
    EXPECT_EQ(first.alpha(), 1);
    EXPECT_FALSE(scheduler.contains(&blink));
}
