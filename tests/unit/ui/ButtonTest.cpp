/*
 * Checks a button from the outside: touches go in through a simulated finger on a stage, and the
 * tests read the triggers, the skin on show and the measured layout. One fixture has a skinned
 * button for touch behaviour. The other has a label and an icon but no skin, so that its size
 * comes from its content alone. Layout is worked out on demand: reading width or height brings it
 * up to date, while positions of the inner parts are read after a call to validate.
 */
#include "platform/ui/Button.h"
#include "platform/scene/Image.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/UiEvent.h"
#include "unit/scene/SceneFixtures.h"
#include "unit/ui/UiFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::ui;
using namespace platform::scene;
using testsupport::EventCounter;
using ui_fixtures::Finger;
using ui_fixtures::Textures;

namespace {

// A 100 x 40 button at (50, 50) on a stage, counting its triggers.
struct ButtonScene : ::testing::Test {
    // The order of the members matters: the finger is built on the stage, and the button, declared
    // later, is destroyed before the stage and the textures it uses.
    Stage stage{400, 300};
    Finger finger{stage};
    Textures textures;
    Button button;
    EventCounter triggered;

    ButtonScene() {
        button.setUpSkin(textures.make(100, 40));
        button.setPosition(50, 50);
        stage.addChild(&button);
        button.addEventListener(UiEvent::TRIGGERED, &triggered, &EventCounter::onEvent);
    }
};

TEST_F(ButtonScene, TriggersOnlyOnAReleaseInsideAfterAPressOnIt) {
    struct Case {
        const char* what;
        std::function<void(Finger&)> gesture;
        int triggers;
    };
    // The button covers x 50 to 150 and y 50 to 90, so (140, 80) is still inside and (250, 60) is
    // not.
    const std::vector<Case> cases{
        {"tap", [](Finger& f) { f.tap(60, 60); }, 1},
        {"slide within",
         [](Finger& f) {
             f.drag({60, 60}, {140, 80});
         },
         1},
        {"drag out and release outside",
         [](Finger& f) {
             f.drag({60, 60}, {250, 60});
         },
         0},
        {"drag out and back in",
         [](Finger& f) {
             f.press(60, 60);
             f.move(250, 60);
             f.move(70, 70);
             f.release(70, 70);
         },
         1},
        {"press outside, release inside",
         [](Finger& f) {
             f.press(10, 10);
             f.move(60, 60);
             f.release(60, 60);
         },
         0},
    };
    // The same button goes through all the gestures, so a touch left unfinished by one case would
    // disturb the next. The check for UP guards against that.
    for (const Case& c : cases) {
        triggered.count = 0;
        c.gesture(finger);
        EXPECT_EQ(triggered.count, c.triggers) << c.what;
        EXPECT_EQ(button.currentState(), ButtonState::UP) << c.what;
    }
}

TEST_F(ButtonScene, ShowsTheLookOfItsStateAndSelection) {
    Quad down(100, 40), selected(100, 40), disabled(100, 40);
    // The fixture's own skin is read before the others are set, while the button is up, to compare
    // with later.
    DisplayObject* up = button.currentSkin();
    button.setDownSkin(&down);
    button.setSelectedSkin(&selected);
    button.setDisabledSkin(&disabled);

    finger.press(60, 60);
    EXPECT_EQ(button.currentState(), ButtonState::DOWN);
    EXPECT_EQ(button.currentSkin(), &down);
    finger.move(300, 60);   // slid out: up again, still tracking
    EXPECT_EQ(button.currentSkin(), up);
    finger.release(300, 60);

    button.setIsSelected(true);
    EXPECT_EQ(button.currentSkin(), &selected);
    // The button is still selected here, so the disabled look must win over the selected one.
    button.setIsEnabled(false);
    EXPECT_EQ(button.currentSkin(), &disabled);
    EXPECT_EQ(button.numChildren(), 2);   // the one skin on show and the label
    finger.tap(60, 60);
    // The count has run since the start of the test, so this also shows that the release outside
    // did not trigger.
    EXPECT_EQ(triggered.count, 0) << "a disabled button ignores taps";
}

TEST_F(ButtonScene, AToggleFlipsItsSelectionBeforeItAnnouncesTheTrigger) {
    button.setIsToggle(true);
    std::vector<bool> seen;
    struct Probe {
        Button* button;
        std::vector<bool>* seen;
        // Records the selection at the moment of the event. Reading it after the tap could not
        // tell whether the flip came before or after the announcement.
        void on(Event&) { seen->push_back(button->isSelected()); }
    } probe{&button, &seen};
    button.addEventListener(UiEvent::TRIGGERED, &probe, &Probe::on);
    finger.tap(60, 60);
    finger.tap(60, 60);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ButtonScene, MinimumTouchSizeGrowsTheHitAreaAroundTheButton) {
    button.setMinTouchWidth(160);   // 30 more on each side: x 20 .. 180
    button.setMinTouchHeight(20);   // smaller than the button: no change
    struct Case {
        double x, y;
        bool hits;
    };
    for (Case c : {Case{25, 70, true}, Case{175, 70, true}, Case{15, 70, false}, Case{185, 70, false},
                   Case{100, 52, true}, Case{100, 45, false}}) {
        // The hit test and the tap must agree: the first shows which object gets the touch, the
        // second that the button also counts it as inside on release.
        EXPECT_EQ(stage.hitTest({c.x, c.y}) == &button, c.hits) << c.x << "," << c.y;
        // Reset for each point, as the cases share one button and one counter.
        triggered.count = 0;
        finger.tap(c.x, c.y);
        EXPECT_EQ(triggered.count, c.hits ? 1 : 0) << c.x << "," << c.y;
    }
}

// The monospace font draws every glyph 10 x 20.
struct LabelledButton : ::testing::Test {
    // Held here so that the font's texture lives through the test, and declared first so that it
    // is destroyed after the button.
    std::unique_ptr<ConcreteTexture> page = scene_fixtures::registerMonospaceFont("mono");
    Textures textures;
    Button button;
    Image icon{textures.make(30, 30)};

    LabelledButton() {
        button.setLabel("abcd");   // 40 x 20
        button.setLabelFormat({"mono", 0, 0xFFFFFF});
        button.setIcon(&icon);
    }
};

TEST_F(LabelledButton, MeasuresItsContentWithPaddingsAndGap) {
    button.setPadding({.top = 5, .right = 10, .bottom = 5, .left = 10});
    button.setGap(4);
    struct Case {
        Button::IconPosition position;
        double width, height;
    };
    // Along the stacking direction the sizes and the gap add up, and across it the larger one
    // counts. Icon on the left: 94 wide, and max(30, 20) + 10 = 40 high. Icon on top: max(30, 40)
    // + 20 = 60 wide and 64 high.
    for (Case c : {Case{Button::IconPosition::LEFT, 10 + 30 + 4 + 40 + 10, 5 + 30 + 5},
                   Case{Button::IconPosition::TOP, 10 + 40 + 10, 5 + 30 + 4 + 20 + 5}}) {
        button.setIconPosition(c.position);
        EXPECT_EQ(button.width(), c.width);
        EXPECT_EQ(button.height(), c.height);
    }
    button.setUpSkin(textures.make(200, 100));   // a larger skin sets the size
    EXPECT_EQ(button.width(), 200);
    EXPECT_EQ(button.height(), 100);
}

TEST_F(LabelledButton, PlacesIconAndLabelByAlignmentInsideThePaddings) {
    button.setSize(200, 100);
    button.setGap(10);
    button.setPadding({.right = 20});
    struct Case {
        Button::IconPosition position;
        HAlign h;
        VAlign v;
        Point icon, label;
    };
    const std::vector<Case> cases{
        // content 80 x 30, centred in 180 x 100
        {Button::IconPosition::LEFT, HAlign::CENTER, VAlign::CENTER, {50, 35}, {90, 40}},
        {Button::IconPosition::RIGHT, HAlign::LEFT, VAlign::TOP, {50, 0}, {0, 0}},
        // content 40 x 60, right-aligned against the padding, at the bottom
        {Button::IconPosition::TOP, HAlign::RIGHT, VAlign::BOTTOM, {150, 40}, {140, 80}},
        {Button::IconPosition::BOTTOM, HAlign::CENTER, VAlign::TOP, {75, 30}, {70, 0}},
    };
    for (const Case& c : cases) {
        button.setIconPosition(c.position);
        button.setHorizontalAlign(c.h);
        button.setVerticalAlign(c.v);
        // The setters only mark the layout as out of date, and the positions of icon and label are
        // not settled until this runs.
        button.validate();
        EXPECT_EQ((Point{icon.x(), icon.y()}), c.icon) << static_cast<int>(c.position);
        EXPECT_EQ((Point{button.labelField().x(), button.labelField().y()}), c.label) << static_cast<int>(c.position);
    }
}

TEST_F(LabelledButton, WrapsALabelTooWideForAnExplicitWidth) {
    button.setLabel("abcd efgh");   // 90 wide on one line
    button.setIcon(nullptr);
    button.setWidth(60);
    // Broken at the space, each word is 40 wide and fits into 60, which makes two lines of 20.
    EXPECT_EQ(button.labelField().textBounds().height, 40) << "two lines";
    EXPECT_EQ(button.width(), 60);
}

TEST_F(LabelledButton, KeepsTheLabelOfAFontWhoseGlyphsEndAboveTheLineHeight) {
    const auto shortGlyphs = scene_fixtures::registerMonospaceFont("short", 10, 30, 20);   // glyphs 20 of a 30 line
    button.setLabelFormat({"short", 0, 0xFFFFFF});
    button.validate();
    // The field takes the full line of 30 although the glyphs fill 20 of it. A check against the
    // glyph height alone would miss text that found no room.
    EXPECT_EQ(button.labelField().height(), 30);
    EXPECT_EQ(button.labelField().textBounds().width, 40) << "the label is laid out, not dropped";
}

}   // namespace
