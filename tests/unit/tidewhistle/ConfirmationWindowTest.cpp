/*
 * Checks the layout of a dialog box: where its buttons stand across the stage, and how the box
 * grows with its message while staying centred. Each dialog is a local object that is attached to
 * the host, initialised, measured in stage coordinates and disposed before it goes out of scope.
 */
#include "tidewhistle/screens/ConfirmationWindow.h"

#include "ScreensFixture.h"
#include "tidewhistle/Constants.h"

using platform::scene::DisplayObject;
using platform::scene::Rectangle;
using tidewhistle::ConfirmationWindow;
using tidewhistle::Constants;

namespace {

// Dialogs on a 1136 x 640 stage, their message in a monospace font standing in for the medium one: at the medium
// size of 44 its lines are 44 units high.
class ConfirmationWindowTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        fontPage = scene_fixtures::registerMonospaceFont(std::string(Constants::FONT_1_MEDIUM), 10, 20);
    }

    // Measured against the stage and not the parent, so the position and scale of everything
    // between the two are included.
    Rectangle onStage(const DisplayObject& object) const { return object.getBounds(stage.get()); }

    std::unique_ptr<platform::scene::ConcreteTexture> fontPage;
};

TEST_F(ConfirmationWindowTest, SpreadsItsButtonsAcrossTheStage) {
    struct Case {
        int buttons;
        std::vector<double> centres;
    };
    // The buttons divide the width into equal parts, one more than there are buttons: three of
    // them stand at 1136 / 4 = 284 and its multiples.
    for (const Case& c : {Case{1, {568}}, Case{2, {1136 / 3.0, 2 * 1136 / 3.0}}, Case{3, {284, 568, 852}}}) {
        ConfirmationWindow dialog(c.buttons);
        host->addChild(&dialog);
        dialog.init();
        dialog.adjustContent();
        for (int i = 0; i < c.buttons; ++i) {
            const Rectangle button = onStage(*dialog.getChildByName(fmt::format("button{}", i + 1)));
            EXPECT_NEAR(button.center().x, c.centres[i], 1e-6) << c.buttons << " buttons, button " << i + 1;
            EXPECT_NEAR(button.width, 200, 1e-6);
        }
        dialog.dispose();
    }
}

TEST_F(ConfirmationWindowTest, ALongerMessageMakesTheBoxTallerAroundTheSameCentre) {
    ConfirmationWindow dialog(2);
    host->addChild(&dialog);
    dialog.init();
    dialog.setMessage("one line");
    const Rectangle shortBox = onStage(*dialog.getChildAt(0));
    const Rectangle button = onStage(*dialog.getChildByName("button1"));
    EXPECT_NEAR(shortBox.height, 44 + 84 + 130, 1e-6) << "text, a button and the margin";
    // The box is 258 high around 320, so it starts at 191 and the button's centre lies at 191 +
    // 258 - 80 = 369.
    EXPECT_NEAR(button.center().y, shortBox.top() + shortBox.height - 80, 1e-6);

    // Setting the message lays the dialog out again without a separate call.
    dialog.setMessage("one line\nand another\nand a third");
    EXPECT_EQ(dialog.message(), "one line\nand another\nand a third");
    const Rectangle tallBox = onStage(*dialog.getChildAt(0));
    // Two more lines add 88, so the box grows from 258 to 346, half of it upwards and half
    // downwards.
    EXPECT_NEAR(tallBox.height - shortBox.height, 2 * 44, 1e-6);
    EXPECT_NEAR(tallBox.center().y, 320, 1e-6);
    EXPECT_NEAR(tallBox.center().x, 568, 1e-6);
    EXPECT_NEAR(onStage(*dialog.getChildByName("messageTextField")).center().y, 320 - 60, 1e-6);
    dialog.dispose();
}

}   // namespace
