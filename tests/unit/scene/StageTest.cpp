/*
 * Checks how a stage finds the object under a point, routes touches up the parent chain and sends
 * frame ticks to listeners. The touch tests share a small scene whose stage, panel and button log
 * what they hear into one vector, so a single comparison shows both who was told and in what
 * order. They drive the stage through hitTest, handleTouch or a lookup by name, and clear the log
 * where earlier entries would get in the way. Reactions hooked into the listeners stop the event,
 * or detach or destroy an object, in the middle of a delivery. The frame test builds its own stage
 * and counters.
 */
#include "platform/scene/Stage.h"
#include "platform/scene/EnterFrameEvent.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TouchEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::scene;

namespace {

// Logs "<listener>:<phase>" for each touch event it hears and can react to it.
struct TouchLog {
    std::vector<std::string>* log;
    std::string name;
    DisplayObject* self = nullptr;
    std::function<void(Event&)> reaction = nullptr;

    void onTouch(Event& e) {
        // The lookup is made for one object: it gives null once the touch is not on `self` or
        // something inside it, and that is logged as "elsewhere".
        const Touch* touch = e.data<TouchEvent>()->getTouch(self);
        // Indexed by the numeric value of the phase, so the order has to match the TouchPhase
        // enumerators.
        static const char* PHASES[] = {"began", "moved", "stationary", "ended", "hover"};
        log->push_back(name + ":" + (touch ? PHASES[static_cast<int>(touch->phase())] : "elsewhere"));
        // Runs last, when the entry is logged and `self` is no longer needed, so a reaction may
        // remove or even destroy the object.
        if (reaction) reaction(e);
    }
    void listen(DisplayObject& object) {
        self = &object;
        object.addEventListener(Event::TOUCH, this, &TouchLog::onTouch);
    }
};

// A stage with a panel (100 x 100 at 50, 50) holding a button (40 x 20 at 10, 10 inside the panel).
struct TouchScene : ::testing::Test {
    Stage stage{400, 300};
    Sprite panel;
    Quad background{100, 100};
    Quad button{40, 20};
    std::vector<std::string> log;
    TouchLog stageLog{&log, "stage"}, panelLog{&log, "panel"}, buttonLog{&log, "button"};

    // The button is added after the background and so lies on top of it. On the stage it covers 60
    // to 100 across and 60 to 80 down, which puts a touch at 65, 65 inside it.
    TouchScene() {
        stage.addChild(&panel);
        panel.addChild(&background);
        panel.addChild(&button);
        panel.setPosition(50, 50);
        button.setPosition(10, 10);
        button.setName("play");
        stageLog.listen(stage);
        panelLog.listen(panel);
        buttonLog.listen(button);
    }
};

}   // namespace

TEST_F(TouchScene, HitsTheTopmostTouchableVisibleObject) {
    struct Case {
        std::string label;
        std::function<void(TouchScene&)> setup;
        double x, y;
        std::function<DisplayObject*(TouchScene&)> expected;
    };
    const std::vector<Case> cases = {
        {"button", [](TouchScene&) {}, 65, 65, [](TouchScene& s) { return &s.button; }},
        {"untouchable button", [](TouchScene& s) { s.button.setTouchable(false); }, 65, 65,
         [](TouchScene& s) { return &s.background; }},
        {"invisible panel", [](TouchScene& s) { s.panel.setVisible(false); }, 65, 65,
         [](TouchScene& s) { return &s.stage; }},
        {"outside everything", [](TouchScene&) {}, 300, 250, [](TouchScene& s) { return &s.stage; }},
        {"outside the stage", [](TouchScene&) {}, 500, 50, [](TouchScene&) { return nullptr; }},
    };
    for (const Case& c : cases) {
        // The setups change the shared scene, so both flags are restored first; otherwise the
        // untouchable button would carry over into the next cases.
        button.setTouchable(true);
        panel.setVisible(true);
        c.setup(*this);
        EXPECT_EQ(stage.hitTest({c.x, c.y}), c.expected(*this)) << c.label;
    }
}

TEST_F(TouchScene, TouchBubblesFromTheTargetToTheStageUntilStopped) {
    stage.handleTouch(TouchPhase::BEGAN, 65, 65);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "panel:began", "stage:began"}));

    log.clear();
    // The panel logs its entry before it stops the event, so it still appears and the stage alone
    // is left out.
    panelLog.reaction = [](Event& e) { e.stopPropagation(); };
    stage.handleTouch(TouchPhase::ENDED, 65, 65);
    EXPECT_EQ(log, (std::vector<std::string>{"button:ended", "panel:ended"}));
}

TEST_F(TouchScene, MovesAndReleaseGoToThePressedObjectWhereverTheyHappen) {
    stage.handleTouch(TouchPhase::BEGAN, 65, 65);
    log.clear();
    // A fresh hit test at 300, 250 would find the stage, but the press has already fixed the
    // button as the target.
    stage.handleTouch(TouchPhase::MOVED, 300, 250);
    stage.handleTouch(TouchPhase::ENDED, 300, 250);
    EXPECT_EQ(log, (std::vector<std::string>{"button:moved", "panel:moved", "stage:moved", "button:ended",
                                             "panel:ended", "stage:ended"}));
}

TEST_F(TouchScene, PressedObjectThatLeavesTheStageNoLongerHearsTheTouch) {
    // The button leaves during its own callback. The panel is still told, but the target is no
    // longer inside it, hence "elsewhere".
    buttonLog.reaction = [this](Event&) { panel.removeChild(&button); };
    stage.handleTouch(TouchPhase::BEGAN, 65, 65);
    // From then on the touch concerns the stage alone, also for the release.
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "panel:elsewhere", "stage:began"}));
    log.clear();
    // The background now lies under this point, yet the release is not retargeted to it, so the
    // panel hears nothing.
    stage.handleTouch(TouchPhase::ENDED, 65, 65);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:ended"}));
}

TEST_F(TouchScene, ObjectDestroyedByItsOwnTouchListenerEndsDeliveryToIt) {
    // As large as the stage and added last, so it covers the panel and is what a touch at 5, 5
    // hits.
    auto doomed = std::make_unique<Quad>(400, 300);
    stage.addChild(doomed.get());
    TouchLog listener{&log, "doomed"};
    listener.reaction = [&doomed](Event&) { doomed.reset(); };
    listener.listen(*doomed);
    stage.handleTouch(TouchPhase::BEGAN, 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"doomed:began", "stage:began"}));
    // The panel remains: destroying the quad also took it out of the stage's child list.
    EXPECT_EQ(stage.numChildren(), 1);
}

TEST_F(TouchScene, HoverTellsTheObjectLeftBehind) {
    stage.handleTouch(TouchPhase::HOVER, 65, 65);
    log.clear();
    // Two deliveries follow: first to the new target, the stage, then along the old target's
    // chain, where button and panel find no touch of theirs. The stage is on both paths and logs
    // twice.
    stage.handleTouch(TouchPhase::HOVER, 300, 250);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:hover", "button:elsewhere", "panel:elsewhere", "stage:hover"}));
}

TEST_F(TouchScene, FindsTouchableObjectsByNameAtTheirCentre) {
    const auto centre = stage.findTouchableByName("play");
    ASSERT_TRUE(centre.has_value());
    // The centre is in stage coordinates: 50 + 10 + 40 / 2 = 80 across and 50 + 10 + 20 / 2 = 70
    // down.
    EXPECT_DOUBLE_EQ(centre->x, 80);
    EXPECT_DOUBLE_EQ(centre->y, 70);
    // An untouchable parent hides the button from the lookup, although the button's own flag is
    // still set.
    panel.setTouchable(false);
    EXPECT_FALSE(stage.findTouchableByName("play").has_value());
    EXPECT_FALSE(stage.findTouchableByName("missing").has_value());
}

TEST(StageEnterFrame, ReachesListenersOnTheStageEvenWhenOneRemovesAnother) {
    Stage stage(10, 10);
    Quad first(1, 1), second(1, 1), offStage(1, 1);
    stage.addChild(&first);
    stage.addChild(&second);
    struct Counter {
        int frames = 0;
        double time = 0;
        std::function<void()> reaction = nullptr;
        void onFrame(Event& e) {
            ++frames;
            time += e.data<EnterFrameEvent>()->passedTime;
            if (reaction) reaction();
        }
    } a, b, c;
    first.addEventListener(Event::ENTER_FRAME, &a, &Counter::onFrame);
    second.addEventListener(Event::ENTER_FRAME, &b, &Counter::onFrame);
    offStage.addEventListener(Event::ENTER_FRAME, &c, &Counter::onFrame);
    // `first` is reached before `second`, so the removal happens while the same tick is being
    // delivered, and `second` must miss even that one. On the second tick the call meets a quad
    // that has no parent any more.
    a.reaction = [&] { second.removeFromParent(); };

    stage.advanceTime(0.25);
    stage.advanceTime(0.25);
    EXPECT_EQ(a.frames, 2);
    EXPECT_DOUBLE_EQ(a.time, 0.5);
    EXPECT_EQ(b.frames, 0);
    EXPECT_EQ(c.frames, 0);
}
