/*
 * Taps and drags a switch and checks its state, the thumb's place and the text shown. A touch that
 * stays within the tap tolerance flips the state wherever it lands, while a drag settles by where
 * the thumb was left. The state changes at once, but thumb and text fields follow in validate,
 * which the tests call before looking at them.
 */
#include "platform/ui/ToggleSwitch.h"
#include "platform/ui/UiEvent.h"
#include "unit/scene/SceneFixtures.h"
#include "unit/ui/UiFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform::ui;
using namespace platform::scene;
using testsupport::EventCounter;
using ui_fixtures::Finger;
using ui_fixtures::Textures;

namespace {

// A switch 100 x 40 with a 40 x 40 thumb at the stage's corner: the thumb travels 0 .. 60.
struct SwitchScene : ::testing::Test {
    Stage stage{400, 300};
    Finger finger{stage};
    Textures textures;
    ToggleSwitch toggle;
    EventCounter changes;

    SwitchScene() {
        toggle.setTrackSkin(textures.make(100, 40));
        toggle.thumb().setUpSkin(textures.make(40, 40));
        stage.addChild(&toggle);
        toggle.addEventListener(UiEvent::CHANGE, &changes, &EventCounter::onEvent);
    }
};

TEST_F(SwitchScene, ATapFlipsItAndTheThumbGoesToThatEnd) {
    // Both taps here miss the thumb: 80 is right of its 0 to 40, and 10 is later left of its 60 to
    // 100.
    finger.tap(80, 20);
    EXPECT_TRUE(toggle.isSelected());
    toggle.validate();
    EXPECT_EQ(toggle.thumb().x(), 60);
    finger.tap(10, 20);
    EXPECT_FALSE(toggle.isSelected());
    toggle.validate();
    EXPECT_EQ(toggle.thumb().x(), 0);
    EXPECT_EQ(changes.count, 2);
}

TEST_F(SwitchScene, ADragSettlesOnTheSideTheThumbIsNearer) {
    struct Case {
        bool from;
        double dx;
        bool to;
    };
    // Half the travel is 30; moves under 8 are still taps.
    for (Case c : {Case{false, 25, false}, Case{false, 35, true}, Case{true, -35, false}, Case{true, -25, true},
                   Case{false, 200, true}, Case{false, 5, true}}) {
        toggle.setIsSelected(c.from);
        // The middle of the thumb at either end, 0 + 20 or 60 + 20, so that the drag takes hold of
        // the thumb.
        const double start = c.from ? 80 : 20;
        finger.drag({start, 20}, {start + c.dx, 20}, 2);
        // From on, -35 leaves the thumb at 60 - 35 = 25, nearer to off; -25 leaves it at 35, so it
        // returns to on. A drag of 200 is held at the end of the travel, and 5 is a tap, which
        // flips the switch although the thumb hardly moved.
        EXPECT_EQ(toggle.isSelected(), c.to) << c.from << " by " << c.dx;
    }
}

TEST_F(SwitchScene, ShowsTheTextOfItsStateBesideTheThumb) {
    // Registered before the text format below refers to the font by its name.
    auto page = scene_fixtures::registerMonospaceFont("mono");
    toggle.setOnText("on");
    toggle.setOffText("off");
    toggle.setTextFormat({"mono", 0, 0xFFFFFF});
    toggle.validate();
    EXPECT_FALSE(toggle.onField().visible());
    EXPECT_TRUE(toggle.offField().visible());
    // The text gets the part of the track the thumb leaves free: 40 to 100 when off, and 0 to 60
    // once the thumb is at the right end.
    EXPECT_EQ(toggle.offField().getBounds(&toggle), (Rectangle{40, 0, 60, 40}));
    toggle.setIsSelected(true);
    toggle.validate();
    EXPECT_TRUE(toggle.onField().visible());
    EXPECT_EQ(toggle.onField().getBounds(&toggle), (Rectangle{0, 0, 60, 40}));
}

}   // namespace
