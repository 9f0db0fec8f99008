/*
 * Builds small display trees from stack objects and checks their geometry, child order, ownership,
 * events and hit testing. Positions, scales and rotations set on the objects are combined along
 * the parent chain whenever bounds or points are asked for in another object's space. Containers
 * do not own their children: the tests do, and destroying either side must undo the link between
 * them. Adding and removing also sends events, whose listeners may destroy the very object being
 * removed.
 */
#include "platform/scene/Quad.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace platform::scene;

namespace {

constexpr double PI = std::numbers::pi;

// Rotation goes through sine and cosine, so edges are compared within 1e-9; the label tells which
// case failed.
void expectRect(const Rectangle& actual, const Rectangle& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-9) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-9) << label;
}

// Records the tree events one object receives, with the object they were sent to.
struct TreeEvents {
    std::vector<std::string> log;
    void record(Event& e) { log.push_back(std::string(e.type())); }
    void watch(DisplayObject& o) {
        for (auto type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
            o.addEventListener(type, this, &TreeEvents::record);
    }
};

}   // namespace

TEST(DisplayObjectBounds, FollowPlacementPivotScaleAndRotation) {
    struct Case {
        std::string label;
        double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
        Rectangle expected;
    };
    // A 40 x 20 quad in its parent's space.
    const Case cases[] = {
        {"placed", 10, 5, 0, 0, 1, 1, 0, {10, 5, 40, 20}},
        {"pivot at the centre", 100, 100, 20, 10, 1, 1, 0, {80, 90, 40, 20}},
        {"scaled about the pivot", 100, 100, 20, 10, 2, 0.5, 0, {60, 95, 80, 10}},
        {"mirrored", 0, 0, 0, 0, -1, 1, 0, {-40, 0, 40, 20}},
        {"quarter turn", 0, 0, 0, 0, 1, 1, PI / 2, {-20, 0, 20, 40}},
        {"quarter turn about the centre", 50, 50, 20, 10, 1, 1, PI / 2, {40, 30, 20, 40}},
    };
    // The pivot is the point that lands on the position. Scaled about the pivot, the left edge is
    // 100 - 20 * 2 = 60 and the top edge 100 - 10 * 0.5 = 95. A quarter turn takes (x, y) to (-y,
    // x), so the 40 x 20 quad reaches from -20 to 0 across and from 0 to 40 down.
    for (const Case& c : cases) {
        Sprite parent;
        Quad quad(40, 20);
        parent.addChild(&quad);
        quad.setPosition(c.x, c.y);
        quad.setPivotX(c.pivotX);
        quad.setPivotY(c.pivotY);
        quad.setScaleX(c.scaleX);
        quad.setScaleY(c.scaleY);
        quad.setRotation(c.rotation);
        expectRect(quad.getBounds(&parent), c.expected, c.label);
        // The width is that of the box in the parent's space: after a quarter turn it is 20, not
        // the quad's own 40.
        EXPECT_NEAR(quad.width(), c.expected.width, 1e-9) << c.label;
    }
}

TEST(DisplayObjectBounds, NestAcrossContainersAndConvertBetweenSiblings) {
    Stage stage(800, 600);
    Sprite outer, inner, other;
    Quad quad(10, 10);
    stage.addChild(&outer);
    outer.addChild(&inner);
    inner.addChild(&quad);
    stage.addChild(&other);
    outer.setPosition(100, 0);
    outer.setScale(2);
    inner.setPosition(5, 5);
    inner.setRotation(PI);
    other.setPosition(50, 50);

    // inner is turned half round, so the quad extends up and left from inner's origin at (110, 10).
    expectRect(quad.getBounds(&stage), {90, -10, 20, 20}, "stage space");
    // The same box as in stage space, less the sibling's position: 90 - 50 = 40 and -10 - 50 =
    // -60.
    expectRect(quad.getBounds(&other), {40, -60, 20, 20}, "sibling space");
    expectRect(outer.getBounds(&stage), {90, -10, 20, 20}, "container bounds");
    expectRect(quad.getBounds(&quad), {0, 0, 10, 10}, "own space");

    // Traced outwards: the half turn makes (10, 0) into (-10, 0), inner's position gives (-5, 5),
    // doubling gives (-10, 10) and outer's position (90, 10).
    const Point global = quad.localToGlobal({10, 0});
    EXPECT_NEAR(global.x, 90, 1e-9);
    EXPECT_NEAR(global.y, 10, 1e-9);
    const Point back = quad.globalToLocal(global);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayObjectBounds, EmptyContainerIsAPointAtItsOrigin) {
    Sprite parent, empty;
    parent.addChild(&empty);
    empty.setPosition(30, 40);
    // With no content the size is zero, but the position is still carried into the parent's space.
    expectRect(empty.getBounds(&parent), {30, 40, 0, 0}, "empty");
}

TEST(DisplayObjectSize, SettingWidthAndHeightScalesAndKeepsMirroring) {
    Sprite parent;
    Quad quad(40, 20);
    parent.addChild(&quad);
    quad.setScaleX(-3);
    // The new scale is the wanted width over the unscaled one, 80 / 40 = 2, and keeps the minus
    // sign of the old scale. The width read back stays positive.
    quad.setWidth(80);
    quad.setHeight(10);
    EXPECT_DOUBLE_EQ(quad.scaleX(), -2);
    EXPECT_DOUBLE_EQ(quad.scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(quad.width(), 80);
}

TEST(DisplayObjectProperties, RotationAndAlphaStayInRange) {
    Quad quad(1, 1);
    // One full turn is taken off: 3/2 PI - 2 PI = -PI / 2.
    quad.setRotation(3 * PI / 2);
    EXPECT_NEAR(quad.rotation(), -PI / 2, 1e-12);
    // Alpha is clamped to the range from 0 to 1 and not rejected.
    quad.setAlpha(1.5);
    EXPECT_EQ(quad.alpha(), 1);
    quad.setAlpha(-1);
    EXPECT_EQ(quad.alpha(), 0);
}

TEST(DisplayObjectContainer, KeepsChildOrderThroughEveryEdit) {
    Sprite parent, other;
    Quad a(1, 1), b(1, 1), c(1, 1), d(1, 1);
    a.setName("a");
    b.setName("b");
    c.setName("c");
    d.setName("d");
    // Joins the child names in index order, so one string shows the whole order after an edit.
    auto names = [&parent] {
        std::string out;
        for (int i = 0; i < parent.numChildren(); ++i) out += parent.getChildAt(i)->name();
        return out;
    };
    parent.addChild(&a);
    parent.addChild(&b);
    parent.addChildAt(&c, 0);
    EXPECT_EQ(names(), "cab");
    // An index past the end appends the child.
    parent.addChildAt(&d, 99);
    EXPECT_EQ(names(), "cabd");
    parent.addChild(&c);   // already a child: moves to the end
    EXPECT_EQ(names(), "abdc");
    parent.setChildIndex(&d, 0);
    EXPECT_EQ(names(), "dabc");
    // Only the two named children trade places; a and b between them stay where they are.
    parent.swapChildren(&d, &c);
    EXPECT_EQ(names(), "cabd");
    other.addChild(&a);   // moves to the other container
    EXPECT_EQ(names(), "cbd");
    EXPECT_EQ(a.parent(), &other);
    EXPECT_EQ(parent.getChildByName("b"), &b);
    EXPECT_EQ(parent.getChildByName("a"), nullptr);
    // Three children are left, so index 7 does not exist: the result is null and the list is
    // unchanged.
    EXPECT_EQ(parent.removeChildAt(7), nullptr);
    // Removes from index 1 to the end, which takes b and d out of "cbd".
    parent.removeChildren(1);
    EXPECT_EQ(names(), "c");
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(DisplayObjectContainer, RefusesToAddItselfOrAnAncestor) {
    Sprite grand, parent, child;
    grand.addChild(&parent);
    parent.addChild(&child);
    // Putting an ancestor under its own descendant would close a loop, and a walk up the parents
    // would never end. The refusal shows as a null result and leaves the tree as it was.
    EXPECT_EQ(child.addChild(&grand), nullptr);
    EXPECT_EQ(parent.addChild(&parent), nullptr);
    EXPECT_EQ(parent.addChild(nullptr), nullptr);
    EXPECT_TRUE(grand.contains(&child));
    EXPECT_FALSE(child.contains(&grand));
}

TEST(DisplayObjectOwnership, DestroyedChildLeavesAndDestroyedParentReleasesChildren) {
    Sprite parent;
    Quad kept(1, 1);
    {
        Quad gone(1, 1);
        parent.addChild(&gone);
        parent.addChild(&kept);
    }
    // gone was destroyed at the end of its block and took itself out of the list, so kept moved up
    // to index 0.
    EXPECT_EQ(parent.numChildren(), 1);
    EXPECT_EQ(parent.getChildAt(0), &kept);

    auto container = std::make_unique<Sprite>();
    container->addChild(&kept);
    // The container dies before its child and must clear the child's parent link, which would
    // otherwise dangle.
    container.reset();
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST(DisplayObjectOwnership, AChildDestroyedByAListenerOfItsRemovalIsNotReadAfterwards) {
    for (const std::string_view event : {Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
        Stage stage(100, 100);
        auto child = std::make_unique<Sprite>();
        Quad grandchild(1, 1);
        child->addChild(&grandchild);
        stage.addChild(child.get());
        struct Destroyer {
            // Points at the test's own pointer, so resetting it destroys the child and also leaves
            // that pointer null for the checks below.
            std::unique_ptr<Sprite>* owned;
            void onEvent(Event&) { owned->reset(); }
        } destroyer{&child};
        child->addEventListener(event, &destroyer, &Destroyer::onEvent);

        // The listener destroys the child while the removal is still under way, so there is no
        // object left to return. The loop covers both events because they are sent at different
        // points of the removal.
        EXPECT_EQ(stage.removeChildAt(0), nullptr) << event;
        EXPECT_EQ(child, nullptr) << event;
        EXPECT_EQ(stage.numChildren(), 0) << event;
        EXPECT_EQ(grandchild.parent(), nullptr) << event;
    }
}

TEST(DisplayObjectEvents, AddAndRemoveAnnounceToTheSubtreeOnTheStage) {
    Stage stage(100, 100);
    Sprite branch;
    Quad leaf(1, 1);
    branch.addChild(&leaf);
    TreeEvents branchEvents, leafEvents;
    branchEvents.watch(branch);
    // The leaf joined the branch before it was watched, so that ADDED is not in its log.
    leafEvents.watch(leaf);

    stage.addChild(&branch);
    branch.removeFromParent();
    // The branch hears its own additions; the leaf, moved along with it, only the stage events.
    EXPECT_EQ(branchEvents.log, (std::vector<std::string>{"ADDED", "ADDED_TO_STAGE", "REMOVED", "REMOVED_FROM_STAGE"}));
    EXPECT_EQ(leafEvents.log, (std::vector<std::string>{"ADDED_TO_STAGE", "REMOVED_FROM_STAGE"}));

    Sprite detached;
    leafEvents.log.clear();
    detached.addChild(&leaf);   // leaves the branch, all off stage: no stage events
    // Moving straight to a new parent first removes the leaf from the old one, hence REMOVED
    // before ADDED.
    EXPECT_EQ(leafEvents.log, (std::vector<std::string>{"REMOVED", "ADDED"}));
}

TEST(DisplayObjectMask, LimitsHitsToTheMaskAndIsNotHitItself) {
    Stage stage(200, 200);
    Sprite holder;
    Quad content(100, 100);
    Quad mask(30, 100);
    stage.addChild(&holder);
    holder.addChild(&content);
    holder.addChild(&mask);   // on the display list: placed by its own position
    // The mask now covers x from 10 to 40. The point at 20 lies inside it and the one at 60
    // outside, though both lie on the content.
    mask.setX(10);
    content.setMask(&mask);

    EXPECT_EQ(stage.hitTest({20, 50}), &content);
    EXPECT_EQ(stage.hitTest({60, 50}), &stage);   // outside the mask: nothing but the stage
    EXPECT_TRUE(mask.isMask());

    content.setMask(nullptr);
    EXPECT_FALSE(mask.isMask());
    EXPECT_EQ(stage.hitTest({20, 50}), &mask);   // no longer a mask: an ordinary child on top
    EXPECT_EQ(stage.hitTest({60, 50}), &content);
}
