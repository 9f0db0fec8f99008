/*
 * Lays out quads of known sizes and compares the positions they end up at, and the content size
 * returned, with values worked out by hand. A layout call writes each position into the item
 * itself and returns the whole size with paddings, so the tests look at both. The uniform tests
 * cover the calls that take one item size and a count instead of real items, and check them
 * against the item-by-item result or against known row spans.
 */
#include "platform/scene/Quad.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/VerticalLayout.h"
#include "unit/ui/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform::ui;
using namespace platform::scene;

namespace {

// Three quads of different sizes in a sprite, laid out by the layout under test.
struct Items : ::testing::Test {
    Sprite parent;
    Quad a{40, 10}, b{20, 30}, c{60, 20};
    // Bare pointers to the quads above, which the fixture owns; their order here is the order they
    // are laid out in.
    std::vector<DisplayObject*> items{&a, &b, &c};

    Items() {
        for (DisplayObject* item : items) parent.addChild(item);
    }
    std::vector<Point> positions() const { return {{a.x(), a.y()}, {b.x(), b.y()}, {c.x(), c.y()}}; }
};

TEST_F(Items, VerticalLayoutStacksWithGapAndPaddings) {
    struct Case {
        double gap;
        Padding padding;
        HAlign align;
        Size view;
        std::vector<Point> at;
        Size content;
    };
    // In the second case y runs 25, 25 + 10 + 5 = 40, 40 + 30 + 5 = 75, and the content is 15 + 60
    // + 30 = 105 wide and 75 + 20 + 15 = 110 high. In the last one the view of 200 less the right
    // padding puts the right edges at 190, so the 40 wide item starts at 150.
    const std::vector<Case> cases{
        {0, {}, HAlign::LEFT, {}, {{0, 0}, {0, 10}, {0, 40}}, {60, 60}},
        {5,
         {.top = 25, .right = 30, .bottom = 15, .left = 15},
         HAlign::LEFT,
         {},
         {{15, 25}, {15, 40}, {15, 75}},
         {105, 110}},
        // aligned in the widest item's room, or in the view's when that is wider
        {5, {}, HAlign::CENTER, {}, {{10, 0}, {20, 15}, {0, 50}}, {60, 70}},
        {0, {.right = 10, .left = 10}, HAlign::RIGHT, {200, 0}, {{150, 0}, {170, 10}, {130, 40}}, {200, 60}},
    };
    // The quads keep their places from the case before, so a pass has to write both coordinates of
    // an item, zeros included.
    for (const Case& c : cases) {
        VerticalLayout layout;
        layout.setGap(c.gap);
        layout.setPadding(c.padding);
        layout.setHorizontalAlign(c.align);
        EXPECT_EQ(layout.layout(items, c.view), c.content) << "gap " << c.gap;
        EXPECT_EQ(positions(), c.at) << "gap " << c.gap;
    }
}

TEST_F(Items, HorizontalLayoutLinesUpWithGapAndPaddings) {
    struct Case {
        double gap;
        Padding padding;
        VAlign align;
        std::vector<Point> at;
        Size content;
    };
    // In the second case x runs 5, 5 + 40 + 10 = 55, 55 + 20 + 10 = 85, and the width is 85 + 60 +
    // 3 = 148. The tallest item gives a room of 30 below the top padding of 2, so bottoms meet at
    // 32 and the 10 high item starts at 22.
    const std::vector<Case> cases{
        {0, {}, VAlign::TOP, {{0, 0}, {40, 0}, {60, 0}}, {120, 30}},
        {10, {.top = 2, .right = 3, .bottom = 4, .left = 5}, VAlign::BOTTOM, {{5, 22}, {55, 2}, {85, 12}}, {148, 36}},
        {0, {}, VAlign::CENTER, {{0, 10}, {40, 0}, {60, 5}}, {120, 30}},
    };
    for (const Case& c : cases) {
        HorizontalLayout layout;
        layout.setGap(c.gap);
        layout.setPadding(c.padding);
        layout.setVerticalAlign(c.align);
        EXPECT_EQ(layout.layout(items, {}), c.content) << "gap " << c.gap;
        EXPECT_EQ(positions(), c.at) << "gap " << c.gap;
    }
}

TEST_F(Items, PlacesByBoundsWhateverThePivot) {
    // The pivot is the middle of b, so x and y no longer name its top left corner: for bounds
    // starting at (0, 10) they have to be (10, 25).
    b.setPivotX(10);
    b.setPivotY(15);
    VerticalLayout layout;
    layout.layout(items, {});
    EXPECT_EQ(b.getBounds(&parent), (Rectangle{0, 10, 20, 30}));
}

TEST(UniformLayout, AgreesWithTheItemByItemLayout) {
    VerticalLayout layout;
    layout.setGap(5);
    layout.setPadding({.top = 25, .right = 30, .bottom = 15, .left = 15});
    Sprite parent;
    std::vector<std::unique_ptr<Quad>> quads;
    std::vector<DisplayObject*> items;
    for (int i = 0; i < 4; ++i) {
        quads.push_back(std::make_unique<Quad>(100, 20));
        items.push_back(parent.addChild(quads.back().get()));
    }
    // The items need only 15 + 100 + 30 = 145 of width, so the view's 300 wins; the height is 25 +
    // 4 * 20 + 3 * 5 + 15 = 135.
    const Size content = layout.layout(items, {300, 0});
    EXPECT_EQ(layout.measureUniform(4, {100, 20}, {300, 0}), content);
    // The third argument is the content size from the layout, not the view as in measureUniform.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(layout.positionOfUniform(i, {100, 20}, content), (Point{items[i]->x(), items[i]->y()})) << i;
}

TEST(UniformLayout, TellsTheItemsThatMeetTheView) {
    // Rows of 20 with a gap of 5 after a top padding of 10: row i spans 10 + 25 i to 30 + 25 i.
    VerticalLayout layout;
    layout.setGap(5);
    layout.setPadding({.top = 10});
    struct Case {
        double top, height;
        Layout::IndexRange rows;
    };
    // The range is half open, and a row that only touches the view's edge is left out: 30 + 25
    // covers 30 to 55, where row 0 ends at 30 and row 1 fills 35 to 55, giving {1, 2}. The view
    // from 900 meets row 35 (885 to 905) and is cut at the 40 rows there are. A view that meets no
    // row gives {0, 0} at this end.
    for (Case c : {Case{0, 100, {0, 4}}, Case{30, 25, {1, 2}}, Case{29, 2, {0, 1}}, Case{31, 10, {1, 2}},
                   Case{0, 10, {0, 0}}, Case{900, 200, {35, 40}}, Case{-50, 20, {0, 0}}})
        EXPECT_EQ(layout.visibleUniform(40, {100, 20}, {0, c.top, 100, c.height}), c.rows) << c.top << "+" << c.height;
}

}   // namespace
