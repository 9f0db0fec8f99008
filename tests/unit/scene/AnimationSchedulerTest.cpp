/*
 * Advances schedulers by hand and checks which objects were reached, in which order and for how
 * long they stay registered. Probes write their names into a log owned by the test and may then
 * change the scheduler or destroy themselves in the middle of an advance. The scheduler holds
 * plain pointers to objects the tests own, so either side may go first and the other must forget
 * it. Delayed calls are driven both through a scheduler and directly.
 */
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::scene;

namespace {

// Logs each advance under its name and can react to it.
struct Probe : IAnimatable {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> reaction = nullptr;
    Probe(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void advanceTime(double) override {
        // The name is logged first because the reaction may destroy this probe; no member is read
        // after that call.
        log->push_back(name);
        if (reaction) reaction();
    }
};

}   // namespace

TEST(AnimationScheduler, AddsOnceAndAdvancesInOrder) {
    std::vector<std::string> log;
    Probe a("a", &log), b("b", &log);
    AnimationScheduler scheduler;
    scheduler.add(&a);
    scheduler.add(&b);
    scheduler.add(&a);
    scheduler.add(nullptr);
    scheduler.advanceTime(0.1);
    // The second add of a neither repeats it nor moves it behind b, and the null pointer is
    // ignored.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_DOUBLE_EQ(scheduler.elapsedTime(), 0.1);
}

TEST(AnimationScheduler, ChangesDuringAnAdvanceTakeEffectSafely) {
    std::vector<std::string> log;
    Probe a("a", &log), b("b", &log), c("c", &log);
    AnimationScheduler scheduler;
    scheduler.add(&a);
    scheduler.add(&b);
    a.reaction = [&] {
        scheduler.remove(&b);   // stops at once
        scheduler.add(&c);      // waits for the next advance
        // Comes last because it destroys the running lambda together with its captured references.
        a.reaction = nullptr;
    };
    scheduler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    scheduler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "c"}));

    b.reaction = [&] { scheduler.purge(); };
    // b was removed above, so it joins again at the end, behind c. Its purge therefore runs after
    // the other two have been advanced.
    scheduler.add(&b);
    log.clear();
    scheduler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_FALSE(scheduler.contains(&a));
    scheduler.advanceTime(0.1);
    // The log still holds the three entries of the previous advance, so the purge left nothing
    // registered.
    EXPECT_EQ(log.size(), 3u);
}

TEST(AnimationScheduler, DestroyedObjectsLeaveAndFinishedTweensDrop) {
    std::vector<std::string> log;
    AnimationScheduler scheduler;
    auto probe = std::make_unique<Probe>("p", &log);
    scheduler.add(probe.get());
    probe->reaction = [&] { probe.reset(); };   // destroyed while being advanced
    scheduler.advanceTime(0.1);
    scheduler.advanceTime(0.1);
    // The second advance would log "p" again if the scheduler still held the destroyed probe.
    EXPECT_EQ(log.size(), 1u);

    Tween tween(nullptr, 0.5);
    scheduler.add(&tween);
    // A step exactly as long as the tween finishes it, and a finished tween is dropped without a
    // call to remove.
    scheduler.advanceTime(0.5);
    EXPECT_FALSE(scheduler.contains(&tween));

    // A scheduler that goes first leaves nothing dangling in its objects.
    auto shortLived = std::make_unique<AnimationScheduler>();
    Tween kept(nullptr, 1);
    shortLived->add(&kept);
    shortLived.reset();
    scheduler.add(&kept);
    EXPECT_TRUE(scheduler.contains(&kept));
}

TEST(AnimationScheduler, NestedSchedulersAdvanceWithTheirOwner) {
    std::vector<std::string> log;
    Probe inner("inner", &log);
    AnimationScheduler outer, nested;
    nested.add(&inner);
    outer.add(&nested);
    outer.advanceTime(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    // The nested scheduler gets the same 0.2 s as its owner and counts it as its own elapsed time.
    EXPECT_DOUBLE_EQ(nested.elapsedTime(), 0.2);
}

TEST(DelayedCall, RunsAfterItsDelayAndIsReusedByTheScheduler) {
    AnimationScheduler scheduler;
    int calls = 0;
    DelayedCall& first = scheduler.delayCall([&] { ++calls; }, 0.3);
    scheduler.advanceTime(0.2);
    EXPECT_EQ(calls, 0);
    // The total is now 0.4 s, past the delay of 0.3 s. The call runs once and leaves the
    // scheduler.
    scheduler.advanceTime(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scheduler.contains(&first));
    DelayedCall& second = scheduler.delayCall([&] { calls += 10; }, 0.1);
    EXPECT_EQ(&first, &second);   // the finished call was recycled
    scheduler.remove(&second);
    scheduler.advanceTime(1);
    // A call removed before its delay is over never runs; otherwise the count would be 11.
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCall, RepeatsWithTheDelayBeforeEachCall) {
    int calls = 0;
    DelayedCall call([&] { ++calls; }, 0.5);
    call.setRepeatCount(3);
    // Eight steps make 2 s. The calls come at 0.5, 1 and 1.5 s, and the last two steps show that
    // no fourth one follows.
    for (int i = 0; i < 8; ++i) call.advanceTime(0.25);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(call.isComplete());
}
