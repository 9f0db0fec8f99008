/*
 * Scrolls a column of buttons by finger, by code and by scroll bar, and checks the position, the
 * events and which control ends up with the touch. Container and buttons report to one log, so the
 * order between a scroll's start and end and a button's own trigger can be compared. Time moves
 * only through frame(), which makes throws repeatable. Positions grow as the finger moves up, and
 * the first 10 units of a drag go into starting it.
 */
#include "platform/ui/ScrollContainer.h"
#include "platform/scene/NullRenderBackend.h"
#include "platform/scene/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/SimpleScrollBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/VerticalLayout.h"
#include "unit/ui/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::ui;
using namespace platform::scene;
using ui_fixtures::Finger;
using ui_fixtures::Textures;

namespace {

struct Log {
    std::vector<std::string> events;
    void onTriggered(Event&) { events.push_back("triggered"); }
    void onStart(Event&) { events.push_back("start"); }
    void onComplete(Event&) { events.push_back("complete"); }
    void onScroll(Event&) { events.push_back("scroll"); }
};

// A 100 x 100 container at the stage's corner over a column of ten 100 x 50 buttons (500 high).
struct ScrollScene : ::testing::Test {
    Stage stage{400, 400};
    Finger finger{stage};
    Textures textures;
    ScrollContainer container;
    // Owns the buttons; the container's content is given bare pointers, so a test can take buttons
    // out and put them back without losing them.
    std::vector<std::unique_ptr<Button>> buttons;
    Log log;

    ScrollScene() {
        // Stacks the buttons without a gap, so button i spans 50 i to 50 i + 50 in the content.
        container.setLayout(std::make_unique<VerticalLayout>());
        for (int i = 0; i < 10; ++i) {
            buttons.push_back(std::make_unique<Button>());
            buttons.back()->setUpSkin(textures.make(100, 50));
            buttons.back()->addEventListener(UiEvent::TRIGGERED, &log, &Log::onTriggered);
            container.content().addChild(buttons.back().get());
        }
        container.setSize(100, 100);
        stage.addChild(&container);
        container.addEventListener(UiEvent::SCROLL_START, &log, &Log::onStart);
        container.addEventListener(UiEvent::SCROLL_COMPLETE, &log, &Log::onComplete);
    }
    // One step of a sixtieth of a second; nothing is thrown further until this is called.
    void frame() { stage.advanceTime(1.0 / 60); }
};

TEST_F(ScrollScene, ADragTakesTheTouchFromTheButtonUnderTheFingerUnlessToldNot) {
    struct Case {
        bool cancels;
        std::vector<std::string> events;
    };
    // When the container takes the touch, the button never triggers. Otherwise the button triggers
    // on release, before the container announces the end of its scroll.
    for (const Case& c : {Case{true, {"start", "complete"}}, Case{false, {"start", "triggered", "complete"}}}) {
        container.setCancelsControlTouches(c.cancels);
        container.scrollToTop();
        log.events.clear();
        finger.press(50, 90);
        EXPECT_EQ(buttons[1]->currentState(), ButtonState::DOWN);
        finger.move(50, 80);   // the drag begins
        // Equality with !c.cancels covers both cases: the button leaves DOWN if its touch is taken
        // and stays DOWN if not.
        EXPECT_EQ(buttons[1]->currentState() == ButtonState::DOWN, !c.cancels);
        finger.move(50, 30);
        EXPECT_EQ(container.verticalScrollPosition(), 50);
        // Button 1 began at 50 to 100 and has moved up by 50 to 0 to 50, so y 30 still lies on it.
        finger.release(50, 30);   // over the same button, which followed the finger
        EXPECT_EQ(log.events, c.events) << c.cancels;
    }
}

TEST_F(ScrollScene, ATapReachesTheButtonWhereTheScrollLeftIt) {
    container.setVerticalScrollPosition(50);
    // Stage y 30 is 30 + 50 = 80 in the content, which is on button 1.
    finger.tap(50, 30);
    EXPECT_EQ(log.events, std::vector<std::string>{"triggered"});
    EXPECT_EQ(stage.hitTest({50, 30}), buttons[1].get());
}

TEST_F(ScrollScene, ScrollsOnlyAlongAxesItsPoliciesAllow) {
    struct Case {
        ScrollPolicy policy;
        int buttonCount;   // 10: 500 high; 1: fits the view
        bool drags;
        double position;
    };
    // AUTO drags only if the content exceeds the view: 500 against 100 does, one button of 50 does
    // not. ON lets the drag start and end with its events even then, but there is no range to move
    // in and the position stays 0. OFF refuses the drag however long the content is.
    for (Case c : {Case{ScrollPolicy::AUTO, 10, true, 40}, Case{ScrollPolicy::OFF, 10, false, 0},
                   Case{ScrollPolicy::ON, 1, true, 0}, Case{ScrollPolicy::AUTO, 1, false, 0}}) {
        // Button 0 stays in throughout. The others are added in rising order, so the column has
        // the same order again after a case that removed them.
        for (int i = 1; i < 10; ++i) {
            if (i < c.buttonCount)
                container.content().addChild(buttons[i].get());
            else
                buttons[i]->removeFromParent();
        }
        container.setVerticalScrollPolicy(c.policy);
        container.scrollToTop();
        log.events.clear();
        // Of the 50 units 10 start the drag, which leaves the 40 expected where scrolling is
        // possible.
        finger.drag({50, 90}, {50, 40}, 5);   // 50 up; the drag begins after 10
        EXPECT_EQ(container.verticalScrollPosition(), c.position) << static_cast<int>(c.policy) << c.buttonCount;
        const std::vector<std::string> expected =
            c.drags ? std::vector<std::string>{"start", "complete"} : std::vector<std::string>{};
        EXPECT_EQ(log.events, expected) << static_cast<int>(c.policy) << c.buttonCount;
    }
}

TEST_F(ScrollScene, ClipsItsContentToTheViewUnlessToldNot) {
    NullRenderBackend backend;
    stage.render(backend);
    // Button 3 starts at exactly 150, outside the view of 100; with clipping the touch falls
    // through to the stage.
    EXPECT_EQ(stage.hitTest({50, 150}), &stage) << "content below the view is cut off";
    // Must stop the test when there is no batch, since front() on an empty vector is undefined.
    ASSERT_FALSE(backend.lastFrame().batches.empty());
    EXPECT_TRUE(backend.lastFrame().batches.front().clipped);

    container.setClipContent(false);
    stage.render(backend);
    EXPECT_EQ(stage.hitTest({50, 150}), buttons[3].get());
    EXPECT_FALSE(backend.lastFrame().batches.front().clipped);
}

TEST_F(ScrollScene, AReleaseWhileMovingThrowsTheContentUntilStopped) {
    finger.press(50, 95);
    // Six moves of 10, one per frame. The first starts the drag at 85, so the position at release
    // is 85 - 35 = 50.
    for (double y = 85; y >= 35; y -= 10) {
        frame();
        finger.move(50, y);   // 600 units a second
    }
    finger.release(50, 35);
    const double released = container.verticalScrollPosition();
    EXPECT_TRUE(container.isScrolling());
    frame();
    frame();
    const double thrown = container.verticalScrollPosition();
    // Two frames at the full 600 a second would add 20; asking for more than 10 leaves room for
    // the throw to slow down.
    EXPECT_GT(thrown, released + 10);
    container.stopScrolling();
    // Another frame after the stop shows that no speed is left over.
    frame();
    EXPECT_EQ(container.verticalScrollPosition(), thrown);
    EXPECT_FALSE(container.isScrolling());
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(ScrollScene, AThrowSlowsDownAndEndsByItselfWithinTheRange) {
    finger.press(50, 95);
    frame();
    // Of the 90 units moved, 10 start the drag and 80 scroll.
    finger.move(50, 5);   // a fling: 80 units in one frame
    finger.release(50, 5);
    // The limit of 600 frames, ten seconds, makes a throw that never ends fail the next check
    // instead of hanging the test.
    for (int i = 0; i < 600 && container.isScrolling(); ++i) frame();
    EXPECT_FALSE(container.isScrolling());
    // The range ends at 500 - 100 = 400; the check after this one wants more than the 80 reached
    // by the finger alone.
    EXPECT_LE(container.verticalScrollPosition(), container.maxVerticalScrollPosition());
    EXPECT_GT(container.verticalScrollPosition(), 80);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(ScrollScene, ASliderBeingDraggedKeepsTheTouch) {
    Slider slider;
    slider.setTrackSkin(textures.make(100, 10));
    slider.thumb().setUpSkin(textures.make(20, 20));
    container.content().addChildAt(&slider, 0);   // at the top: y 0 .. 20
    finger.drag({10, 10}, {60, 60}, 5);
    EXPECT_EQ(container.verticalScrollPosition(), 0);
    // The 20 wide thumb travels 80 of the 100 wide track, so 50 sideways give 0.625; no step is
    // set, so nothing is rounded.
    EXPECT_EQ(slider.value(), 50.0 / 80);
}

TEST_F(ScrollScene, AThumbOnlyScrollBarFollowsAndDrivesThePosition) {
    container.setVerticalScrollBarFactory([] {
        auto bar = std::make_unique<SimpleScrollBar>();
        bar->setWidth(30);
        bar->setPadding({.top = 10, .bottom = 10});
        return bar;
    });
    // The factory above makes a SimpleScrollBar, which is what allows this cast. The thumb gets
    // its skin before validate, as its size enters the layout.
    auto* bar = static_cast<SimpleScrollBar*>(container.verticalScrollBar());
    bar->thumb().setUpSkin(textures.make(30, 30));
    container.validate();
    EXPECT_EQ(bar->x(), 70);
    EXPECT_EQ(bar->height(), 100);
    // The bar's range is the scroll range, 500 - 100, and its page is the view's height.
    EXPECT_EQ(bar->maximum(), 400);
    EXPECT_EQ(bar->page(), 100);
    EXPECT_EQ(bar->thumb().height(), 30) << "80 * 100 / 500 = 16, but never shorter than thick";

    container.setVerticalScrollPosition(200);
    container.validate();
    // The container hands its position to the bar first; the bar then needs its own pass to move
    // the thumb.
    bar->validate();
    EXPECT_EQ(bar->value(), 200);
    // The paddings leave 80, the thumb takes 30 and 50 remain to travel; 200 of 400 is half of
    // that, so the thumb starts at 35.
    EXPECT_EQ(bar->thumb().y(), 10 + 50 * 0.5);

    // y 45 is on the thumb, which spans 35 to 65. Moving 25 takes it to the end of its travel,
    // hence to 400.
    finger.drag({85, 45}, {85, 70}, 1);   // thumb down by 25 of its 50
    EXPECT_EQ(container.verticalScrollPosition(), 400);
    container.scrollToTop();
    container.validate();
    EXPECT_EQ(bar->value(), 0);
}

}   // namespace
