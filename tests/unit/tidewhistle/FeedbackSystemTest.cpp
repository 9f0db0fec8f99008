/*
 * Drives the on-screen message queue through game time and compares what it announces with an
 * expected trace. Tests add messages, step the clock and call update in turn; the shown and hidden
 * events come back to the fixture, which notes text and time. A message appears at a check, not in
 * the call that adds it, and its successor appears one check after it goes. The clock passed at
 * init is the one the tests move, so time stands still between calls to checkUntil.
 */
#include "tidewhistle/hud/FeedbackSystem.h"

#include "platform/runtime/Singletons.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Event.h"
#include "tidewhistle/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using tidewhistle::FeedbackMessage;
using tidewhistle::FeedbackSystem;
using Trace = std::vector<std::string>;

namespace {

constexpr int NOW = FeedbackSystem::MESSAGE_PRIORITY_NOW;
constexpr int LOW = FeedbackSystem::MESSAGE_PRIORITY_LOW;
constexpr int MEDIUM = FeedbackSystem::MESSAGE_PRIORITY_MEDIUM;
constexpr int HIGH = FeedbackSystem::MESSAGE_PRIORITY_HIGH;
// As a duration or a time to live, -1 sets no limit.
constexpr double FOREVER = -1;

// The queue on a clock of its own, checked every 1/8 s (exact in binary); every shown and hidden message is traced as
// "show TEXT @T" with the clock's time T in milliseconds.
class FeedbackSystemTest : public ::testing::Test {
protected:
    FeedbackSystemTest() {
        clock.resume();
        feedback.init(clock);
        feedback.addEventListener(FeedbackSystem::EVENT_MESSAGE_SHOWN, this, &FeedbackSystemTest::onShown);
        feedback.addEventListener(FeedbackSystem::EVENT_MESSAGE_HIDDEN, this, &FeedbackSystemTest::onHidden);
    }
    // A destructor's body runs before the members are destroyed, so the singletons go while the
    // clock they were given still exists.
    ~FeedbackSystemTest() override { platform::runtime::Singletons::destroyAll(); }

    void onShown(platform::scene::Event& event) { note("show", event); }
    void onHidden(platform::scene::Event& event) { note("hide", event); }
    void note(const char* what, platform::scene::Event& event) {
        const FeedbackMessage* message = event.data<FeedbackMessage>();
        trace.push_back(std::string(what) + " " + message->message + " @" + std::to_string(milliseconds()));
    }
    // Rounded rather than cut off: 12.7 has no exact binary form, and a product just below 12825
    // would otherwise print as 12824.
    int milliseconds() const { return static_cast<int>(std::lround(clock.time() * 1000)); }

    void checkUntil(double time) {
        // The clock moves first, so a message added now meets its first check 125 ms later. The
        // small margin prevents an extra check when the sum of the steps falls a rounding error
        // short of the target.
        while (clock.time() < time - 1e-9) {
            clock.update(0.125);
            feedback.update();
        }
    }

    tidewhistle::Time clock;
    FeedbackSystem& feedback = FeedbackSystem::instance();
    Trace trace;
};

TEST_F(FeedbackSystemTest, WaitingMessagesShowByPriorityAndANowMessageReplacesTheOneOnScreenAtOnce) {
    feedback.addMessage("shown", nullptr, MEDIUM, FOREVER);
    checkUntil(0.125);
    feedback.addMessage("low", nullptr, LOW, 1);
    feedback.addMessage("high", nullptr, HIGH, 1);
    feedback.addMessage("medium", nullptr, MEDIUM, 1);
    feedback.addMessage("now", nullptr, NOW, 1);
    EXPECT_EQ(trace.back(), "hide shown @125") << "hidden inside the call";
    // "now" is still waiting here, so there is nothing on screen to hide; of two waiting messages
    // with equal priority the earlier one goes first.
    feedback.addMessage("now too", nullptr, NOW, 1);
    checkUntil(10);
    // A message of 1 s shown at 250 leaves at 1125: it counts from the whole second 0, so it ends
    // at 1000 and goes at the first check past that.
    EXPECT_EQ(trace, (Trace{"show shown @125", "hide shown @125", "show now @250", "hide now @1125",
                            "show now too @1250", "hide now too @2125", "show high @2250", "hide high @3125",
                            "show medium @3250", "hide medium @4125", "show low @4250", "hide low @5125"}));
}

TEST_F(FeedbackSystemTest, DurationsAndTimesToLiveCountInWholeSecondsOfTheGameClock) {
    struct Case {
        const char* what;
        double postedAt;
        double duration, timeToLive;
        bool behindAFiveSecondMessage;
        Trace trace;
    };
    // Both limits count from a whole second: shown at 12.825 for 3 s gives 12 + 3 = 15, and the
    // first check past 15 is at 15.075. The five-second message is on screen from 125 to 5125, so
    // "m" can first appear at 5250, which is past a time to live of 5 but within one of 6.
    const Case cases[] = {
        {"shown at 12.7 for 3 s: gone at the first check after 15",
         12.7,
         3,
         FOREVER,
         false,
         {"show m @12825", "hide m @15075"}},
        {"for ever: stays", 2, FOREVER, FOREVER, false, {"show m @2125"}},
        {"a time to live of 0 is dropped at the first check", 3.2, 1, 0, false, {}},
        {"waits as long as it takes", 0, 2, FOREVER, true, {"show m @5250", "hide m @7125"}},
        {"five seconds to live behind a five-second message: dropped", 0, 2, 5, true, {}},
        {"six seconds to live behind it: shown", 0, 2, 6, true, {"show m @5250", "hide m @7125"}},
    };
    for (const Case& c : cases) {
        clock.setTime(c.postedAt);
        if (c.behindAFiveSecondMessage) feedback.addMessage("first", nullptr, HIGH, 5);
        feedback.addMessage("m", nullptr, MEDIUM, c.duration, c.timeToLive);
        checkUntil(c.postedAt + 10);
        // Leaves the lines about "m", since the blocking message is traced as well.
        std::erase_if(trace, [](const std::string& line) { return line.find("first") != std::string::npos; });
        EXPECT_EQ(trace, c.trace) << c.what;
        // Removes a message without an end, which would otherwise still hold the screen in the
        // next case.
        feedback.reset();
        trace.clear();
    }
}

TEST_F(FeedbackSystemTest, AResetSaysNothingAndIdsGoOnCounting) {
    EXPECT_EQ(feedback.addMessage("a"), 0);
    feedback.addMessage("b");
    checkUntil(0.125);
    feedback.reset();
    checkUntil(1);
    EXPECT_EQ(trace, Trace{"show a @125"});
    // "a" took 0 and "b" took 1, although "b" was never shown.
    EXPECT_EQ(feedback.addMessage("c"), 2);
}

TEST_F(FeedbackSystemTest, DismissingHidesTheLineWithItsEventAndDiscardingDropsOnlyTheWaitingOnes) {
    feedback.addMessage("forever", nullptr, MEDIUM, FOREVER);
    feedback.addMessage("next", nullptr, LOW, FOREVER);
    checkUntil(0.125);
    feedback.dismissCurrent();
    feedback.dismissCurrent();   // nothing on screen: nothing happens
    // The dismissal leaves the screen empty until the next check, which brings "next" at 250.
    checkUntil(0.25);
    feedback.addMessage("dropped", nullptr, HIGH, FOREVER);
    feedback.discardQueue();
    checkUntil(1);
    EXPECT_EQ(trace, (Trace{"show forever @125", "hide forever @125", "show next @250"}));
}

TEST_F(FeedbackSystemTest, TheIconShowsCentredTenUnitsBelowTheLineAndLeavesWithItsMessage) {
    const auto texture = platform::scene::Texture::empty(40, 30);
    feedback.addMessage("with icon", texture.get(), MEDIUM, 1);
    checkUntil(0.125);
    platform::scene::Sprite& line = feedback.container();
    ASSERT_EQ(line.numChildren(), 2);
    const platform::scene::DisplayObject& icon = *line.getChildAt(0);
    EXPECT_DOUBLE_EQ(icon.x(), 1136 / 2.0);
    // The icon's y is its middle: 30 units high, it stands at 85 and its top edge is at 70.
    EXPECT_DOUBLE_EQ(icon.y() - icon.height() / 2, 60 + 10);
    // Shown at 0.125 for 1 s, the message has long gone by now. It also leaves before the texture,
    // a local handed over as a bare pointer, is destroyed.
    checkUntil(2.125);
    EXPECT_EQ(line.numChildren(), 1) << "the text field alone";
}

}   // namespace
