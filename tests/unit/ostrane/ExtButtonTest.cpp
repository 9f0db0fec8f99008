/*
 * Checks how a button owns and runs its trigger action, above all when the action replaces itself
 * or destroys the button in the middle of its run. The fixture puts a button on a stage and taps
 * it by sending touches through the stage. CallAction runs any function a test gives it and counts
 * what happens to it.
 */
#include "ostrane/ExtButton.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/Stage.h"
#include "platform/ui/UiEvent.h"
#include "support/EventCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using ostrane::Action;
using ostrane::ExtButton;
using platform::scene::TouchPhase;
using testsupport::EventCounter;

namespace {

// Runs a function; counts its runs, and its disposals and destructions among all such actions.
class CallAction : public Action {
public:
    // Without a function the action merely counts its runs.
    explicit CallAction(std::function<void()> call = {}) : _call(std::move(call)) {}
    ~CallAction() override { ++destroyed; }
    void doAction() override {
        if (_call) _call();
        ++runs;   // after the call, which may have destroyed the button that held this action
    }
    void dispose() override { ++disposed; }

    int runs = 0;
    // Static, so that they can still be read once the action is gone. They add up over all tests,
    // which is why the tests compare them with values taken beforehand.
    static inline int disposed = 0;
    static inline int destroyed = 0;

private:
    std::function<void()> _call;
};

class ExtButtonTest : public testing::Test {
protected:
    // The stage gets a bare pointer while the fixture keeps ownership, which lets an action
    // destroy the button through button.reset().
    void SetUp() override {
        button->setSize(100, 40);
        stage.addChild(button.get());
    }
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    // A tap is a touch that begins and ends at (50, 20), the middle of the 100 by 40 button.
    void tap() {
        stage.handleTouch(TouchPhase::BEGAN, 50, 20);
        stage.handleTouch(TouchPhase::ENDED, 50, 20);
    }

    platform::scene::Stage stage{400, 300};
    std::unique_ptr<ExtButton> button = std::make_unique<ExtButton>();
};

}   // namespace

TEST_F(ExtButtonTest, ATapAnnouncesTheTriggerAndRunsTheAction) {
    auto action = std::make_unique<CallAction>();
    CallAction* first = action.get();
    button->setTriggerAction(std::move(action));
    EventCounter triggered;
    button->addEventListener(platform::ui::UiEvent::TRIGGERED, &triggered, &EventCounter::onEvent);
    tap();
    tap();
    EXPECT_EQ(triggered.count, 2);
    EXPECT_EQ(first->runs, 2);
    EXPECT_EQ(button->triggerAction(), first) << "the action stays bound";
}

TEST_F(ExtButtonTest, AReplacedActionIsDisposedAndTheNewOneRuns) {
    auto second = std::make_unique<CallAction>();
    CallAction* secondSeen = second.get();
    button->setTriggerAction(std::make_unique<CallAction>());
    // Taken after both actions exist, so the differences below come from the replacement alone.
    const int disposedBefore = CallAction::disposed, destroyedBefore = CallAction::destroyed;
    button->setTriggerAction(std::move(second));
    EXPECT_EQ(CallAction::disposed, disposedBefore + 1);
    EXPECT_EQ(CallAction::destroyed, destroyedBefore + 1);
    tap();
    EXPECT_EQ(secondSeen->runs, 1);
}

TEST_F(ExtButtonTest, AnActionMayPutAnotherInItsPlaceWhileItRuns) {
    auto replacement = std::make_unique<CallAction>();
    CallAction* replacementSeen = replacement.get();
    // The outer action is replaced while its own doAction is on the stack, and it still has to add
    // to runs afterwards, so it must outlive the call. The function moves replacement away and is
    // good for one run, hence the single tap.
    button->setTriggerAction(std::make_unique<CallAction>([&] { button->setTriggerAction(std::move(replacement)); }));
    const int disposedBefore = CallAction::disposed;
    tap();
    EXPECT_EQ(button->triggerAction(), replacementSeen);
    // The tap that installed the replacement does not run it as well.
    EXPECT_EQ(replacementSeen->runs, 0);
    EXPECT_EQ(CallAction::disposed, disposedBefore + 1) << "the replaced one, once its run ended";
}

TEST_F(ExtButtonTest, AnActionThatDestroysItsButtonRunsToItsEnd) {
    // The button dies inside its own touch handling. The action must survive until doAction
    // returns, and then be disposed and destroyed exactly once.
    button->setTriggerAction(std::make_unique<CallAction>([&] { button.reset(); }));
    const int disposedBefore = CallAction::disposed, destroyedBefore = CallAction::destroyed;
    tap();
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(CallAction::disposed, disposedBefore + 1);
    EXPECT_EQ(CallAction::destroyed, destroyedBefore + 1);
}
