/*
 * Checks which buttons a window builds and where it puts them on stages of different sizes. init()
 * creates the children, adjustContent() scales and places them for the current stage, and
 * dispose() removes them, so the calls have to come in that order. The layout tests set the stage
 * size or add extra content before adjustContent(), because the positions are worked out there.
 */
#include "tidewhistle/screens/MWindow.h"

#include "ScreensFixture.h"
#include "platform/scene/Quad.h"

#include <vector>

using platform::scene::DisplayObject;
using platform::scene::DisplayObjectContainer;
using tidewhistle::MWindow;

namespace {

using MWindowTest = ScreensFixture;

const DisplayObject& child(const DisplayObjectContainer& parent, const char* name) {
    const DisplayObject* found = parent.getChildByName(name);
    // Throwing makes a missing child fail the test with its name instead of dereferencing null.
    if (!found) throw std::runtime_error(std::string("no child ") + name);
    return *found;
}

TEST_F(MWindowTest, BuildsTheBottomGroupAndTheSideButtonsInOrder) {
    MWindow window;
    window.init();
    ASSERT_EQ(window.numChildren(), 3);
    EXPECT_EQ(window.getChildAt(0)->name(), "bottom");
    EXPECT_EQ(window.getChildAt(1)->name(), "rightButtonB");
    EXPECT_EQ(window.getChildAt(2)->name(), "leftButtonB");
    const auto& bottom = dynamic_cast<const DisplayObjectContainer&>(child(window, "bottom"));
    std::vector<std::string> names;
    for (int i = 0; i < bottom.numChildren(); ++i) names.push_back(bottom.getChildAt(i)->name());
    // Child order is not left-to-right order: the centre button comes first in the list but stands
    // between the other two in x.
    EXPECT_EQ(names, (std::vector<std::string>{"centerButton", "leftButton", "rightButton"}));
    EXPECT_EQ(child(bottom, "leftButton").x(), 0);
    EXPECT_EQ(child(bottom, "centerButton").x(), 290) << "right of the left button";
    EXPECT_EQ(child(bottom, "rightButton").x(), 290 + 232);
    for (const char* name : {"leftButton", "centerButton", "rightButton"})
        EXPECT_EQ(child(bottom, name).getBounds(&bottom).bottom(), 0) << name << " hangs from the group's origin";
    window.dispose();
    EXPECT_EQ(window.numChildren(), 0);
}

TEST_F(MWindowTest, LaysTheButtonsOutAgainstTheBaseResolution) {
    struct Case {
        double width, height, scale, bottomX, rightBX, rightBY, leftBY;
    };
    // The scale is the stage width over 1136 in each case: 2048 / 1136 is 1.8028169, below the
    // height ratio of 2.4. Offsets from the right and bottom edges scale with it. At the base size
    // the right button starts 190 from the right edge, so at 2048 its x is 2048 - 190 * 1.8028169,
    // about 1705.46.
    for (const Case& c : {Case{1136, 640, 1, 162, 946, 342, 302},
                          Case{2048, 1536, 1.8028169, 292.0563380, 1705.4647887, 998.7605634, 926.6478873},
                          Case{960, 640, 0.8450704, 136.9014085, 799.4366197, 388.1690141, 354.3661972}}) {
        useStage(c.width, c.height);
        MWindow window;
        host->addChild(&window);
        window.init();
        window.adjustContent();
        const DisplayObject& bottom = child(window, "bottom");
        const DisplayObject& rightB = child(window, "rightButtonB");
        const DisplayObject& leftB = child(window, "leftButtonB");
        const std::string at = fmt::format("{}x{}", c.width, c.height);
        EXPECT_NEAR(bottom.scaleX(), c.scale, 1e-6) << at;
        EXPECT_NEAR(bottom.x(), c.bottomX, 1e-6) << at;
        EXPECT_EQ(bottom.y(), c.height) << at;
        EXPECT_NEAR(rightB.scaleX(), c.scale, 1e-6) << at;
        EXPECT_NEAR(rightB.x(), c.rightBX, 1e-6) << at;
        EXPECT_NEAR(rightB.y(), c.rightBY, 1e-6) << at;
        EXPECT_EQ(leftB.x(), 0) << at;
        EXPECT_NEAR(leftB.y(), c.leftBY, 1e-6) << at;
        EXPECT_NEAR(rightB.getBounds(stage.get()).right(), c.width, 1e-6) << at << ": flush right";
        window.dispose();
    }
}

TEST_F(MWindowTest, TheGroupHeightIncludesWhatASubclassAddsToIt) {
    MWindow window;
    host->addChild(&window);
    window.init();
    auto& bottom = dynamic_cast<DisplayObjectContainer&>(*window.getChildByName("bottom"));
    platform::scene::Quad banner(100, 300);
    // At -300 the banner reaches from the group's origin upward, as the buttons do, so it makes
    // the group 300 high without extending below it.
    banner.setY(-300);
    bottom.addChild(&banner);
    window.adjustContent();
    // The sum is 234. The plain window's 302 at this size fits the same sum with a group height of
    // 232, so the taller banner lifts the button by 68.
    EXPECT_EQ(window.getChildByName("leftButtonB")->y(), 640 - 300 - 156 + 50);
    // The banner is a local object, so it leaves the group before dispose() takes the group down.
    bottom.removeChild(&banner);
    window.dispose();
}

}   // namespace
