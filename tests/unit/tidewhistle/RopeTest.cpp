/*
 * Pins how a rope swings, places its display parts and returns its pooled objects, against fixed
 * figures. In update(time, step) the time and the phase set the angle, while the step drives the
 * end piece's animation. The angle is negative on the right, the forward side, so a placed rope
 * follows -A cos(2 pi t / period). getGrabPointAtAngle() and setPhase() take the mirrored angle,
 * positive on the right. The clip shown also depends on earlier updates, so the order of calls
 * matters there.
 */
#include "RopeFixture.h"

#include "platform/scene/Image.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/display/ClipGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

using platform::scene::Point;
using platform::scene::Rectangle;
using tidewhistle::Rope;

constexpr double PI = std::numbers::pi;
constexpr double A = PI / 4;
constexpr double EPS = 1e-6;

// Times and speeds below are fractions of the rope's own period and maximum velocity, which the first test pins.
class RopeTest : public RopeFixture {
protected:
    static std::string shownClip(const Rope& rope) { return rope.shortSegment()->activeClipId().value_or("none"); }
};

// The figures agree with a length of 600 and a gravity of 1400: the small-swing period is 2 pi
// sqrt(600 / 1400) = 4.1133, and the speed at the bottom is sqrt(2 * 1400 * 600 * (1 - cos(pi /
// 4))) = 701.47. The box is 2 * (565.685 + 200) = 1531.37 wide.
TEST_F(RopeTest, DerivesItsSwingFromTheRopeLengthAndGravity) {
    Rope& rope = placedRope();
    struct Case {
        const char* name;
        double value, expected;
    };
    for (const Case c :
         {Case{"startAngle", rope.startAngle(), A}, Case{"maxSpanX", rope.maxSpanX(), 565.685425},
          Case{"period", rope.period(), 4.1133103}, Case{"maximumVelocity", rope.maximumVelocity(), 701.470318},
          Case{"half a period", rope.getTimeBetweenAngles(A, -A), 2.0566552},
          Case{"box width", rope.boundingBox().width, 1531.370850}, Case{"box height", rope.boundingBox().height, 800}})
        EXPECT_NEAR(c.value, c.expected, EPS) << c.name;
    EXPECT_EQ(rope.lengthToGrabPoint(), 600);
}

TEST_F(RopeTest, SetPositionPlacesTheReferencePointsAndTheBoxAndStandsAtTheForwardExtreme) {
    Rope& rope = placedRope(1000, 200);
    EXPECT_EQ(rope.position(), (Point{1000, 200}));
    // These points lie maxSpanX = 565.685 to each side of the anchor, further out than the rope's
    // end at its extremes, which is 600 sin(pi / 4) = 424.264 away.
    EXPECT_NEAR(rope.leftmostGrabPoint().x, 434.314575, EPS);
    EXPECT_NEAR(rope.leftmostGrabPoint().y, 624.264069, EPS);
    EXPECT_NEAR(rope.rightmostGrabPoint().x, 1565.685425, EPS);
    EXPECT_NEAR(rope.rightmostGrabPoint().y, 624.264069, EPS);
    EXPECT_NEAR(rope.boundingBox().x, 1000 - 765.685425, EPS);
    EXPECT_EQ(rope.boundingBox().y, 200);
    EXPECT_DOUBLE_EQ(rope.currentAngle(), -A);
    EXPECT_DOUBLE_EQ(rope.normalAngle(), -A);
    EXPECT_EQ(rope.angularDifferential(), 1);
    EXPECT_EQ(shownClip(rope), "ROPE_SWING_RIGHT");
}

TEST_F(RopeTest, DisplayPartsFollowTheAngleFromTheAnchorAndTheEnd) {
    Rope& rope = placedRope(1000, 200);
    const double PERIOD = rope.period();
    rope.update(PERIOD / 8, 0);   // a = -A cos(pi / 4)
    const double a = rope.currentAngle();
    EXPECT_NEAR(a, -0.5553604, EPS);
    const platform::scene::Image& segment = *rope.longSegment();
    // The segment hangs one unit down the rope from the anchor. As the angle is negative on the
    // right, subtracting sin(a) moves it right.
    EXPECT_NEAR(segment.x(), 1000 - std::sin(a), EPS);
    EXPECT_NEAR(segment.y(), 200 + std::cos(a), EPS);
    EXPECT_DOUBLE_EQ(segment.rotation(), a);
    EXPECT_EQ(segment.pivotX(), Rope::LINK_JOINT_DIST);
    const Point end = rope.grabPoint();
    EXPECT_NEAR(end.x, 1316.349725, EPS);
    EXPECT_NEAR(end.y, 709.826295, EPS);
    EXPECT_DOUBLE_EQ(rope.shortSegment()->x(), end.x);
    EXPECT_DOUBLE_EQ(rope.shortSegment()->y(), end.y);
    EXPECT_DOUBLE_EQ(rope.shortSegment()->rotation(), a);
}

// Phase 0: the rope starts at -A, swings back through the bottom to +A and forward again to -A in one period.
TEST_F(RopeTest, SwingsOnItsClockWithTheEndsVelocityPointingTheWayItSwings) {
    Rope& rope = placedRope(1000, 200);
    const double PERIOD = rope.period();
    const double VMAX = rope.maximumVelocity();
    struct Case {
        double time, angle;
        int direction;
        Point velocity, end;
    };
    // At half a period and at a full one the speed is zero, and the direction is still that of the
    // swing just ended. Velocity y counts upwards although positions grow downwards: at an eighth
    // of the period the end moves left and down, and both components are negative.
    const Case cases[] = {
        {PERIOD / 8, -0.5553604, -1, {-415.902025, -258.069254}, {1316.349725, 709.826295}},
        {PERIOD / 4, 0, -1, {-VMAX, 0}, {1000, 800}},
        {PERIOD / 2, A, -1, {0, 0}, {575.735931, 624.264069}},
        {3 * PERIOD / 4, 0, 1, {VMAX, 0}, {1000, 800}},
        {PERIOD, -A, 1, {0, 0}, {1424.264069, 624.264069}},
    };
    for (const Case& c : cases) {
        rope.update(c.time, 0);
        EXPECT_NEAR(rope.currentAngle(), c.angle, EPS) << c.time;
        EXPECT_EQ(rope.angularDifferential(), c.direction) << c.time;
        const Point velocity = rope.getLinearVelocityAtGrabPoint();
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-4) << c.time;
        EXPECT_NEAR(velocity.y, c.velocity.y, 1e-4) << c.time;
        EXPECT_NEAR(rope.grabPoint().x, c.end.x, EPS) << c.time;
        EXPECT_NEAR(rope.grabPoint().y, c.end.y, EPS) << c.time;
    }
}

TEST_F(RopeTest, ResultPointsAreTheRopesOwnAndReusedOnEveryCall) {
    Rope& rope = placedRope();
    // Addresses are compared, not values: the same point is handed out again, so a caller that
    // needs an older value must copy it.
    const Point* grab = &rope.grabPoint();
    const Point* velocity = &rope.getLinearVelocityAtGrabPoint();
    rope.update(1, 0);
    EXPECT_EQ(&rope.grabPoint(), grab);
    EXPECT_EQ(&rope.getLinearVelocityAtGrabPoint(), velocity);
}

// The angle is A * acos(vx / VMAX) / (pi / 2), so half of VMAX gives acos(0.5) = pi / 3 and then
// pi / 6. The ratio is held to -1..1, as acos would return NaN for 3 * VMAX. Negative speeds give
// angles beyond the amplitude, up to pi / 2.
TEST_F(RopeTest, TheAngleOfAHorizontalSpeedIsLinearInItsArcCosineAndNeverNaN) {
    Rope& rope = placedRope();
    const double VMAX = rope.maximumVelocity();
    struct Case {
        double vx, angle;
    };
    for (const Case c : {Case{VMAX, 0}, Case{3 * VMAX, 0}, Case{0, A}, Case{VMAX / 2, PI / 6},
                         Case{0.7 * VMAX, 0.397699}, Case{-VMAX, PI / 2}, Case{-2 * VMAX, PI / 2}})
        EXPECT_NEAR(rope.getAngleAtVelocityX(c.vx), c.angle, EPS) << c.vx;
}

TEST_F(RopeTest, AGrabPointAtAnAngleIsTheEndAtTheMirroredRopeAngle) {
    const Rope& rope = placedRope(1000, 200);
    struct Case {
        double mu;
        Point end;
    };
    // x is 1000 + 600 sin(mu): for -pi / 6 that is 1000 - 300 = 700, left of the anchor, where the
    // rope's own angle is +pi / 6.
    for (const Case c : {Case{0, {1000, 800}}, Case{-PI / 6, {700, 719.615242}}, Case{A, {1424.264069, 624.264069}},
                         Case{-0.397699, {767.621229, 753.172764}}}) {
        Point out{-1, -1};
        rope.getGrabPointAtAngle(c.mu, out);
        EXPECT_NEAR(out.x, c.end.x, EPS) << c.mu;
        EXPECT_NEAR(out.y, c.end.y, EPS) << c.mu;
    }
}

// Angles a hair beyond the amplitude, as the rope's own rounded angle can be, take the extreme's time.
TEST_F(RopeTest, TimesBetweenAnglesAreTheForwardSwingsAndNeverNaN) {
    const Rope& rope = placedRope();
    // The factor rounds to a double just above 1, so the ratio to A passes 1 and a plain acos
    // would give NaN.
    const double hair = A * (1 + 4e-16);
    struct Case {
        double a1, a2, time;
    };
    // The time is (acos(a2 / A) - acos(a1 / A)) * period / (2 pi), with both ratios held to -1..1.
    // From A to pi / 6 that is 0.8411 * 4.1133 / 6.2832 = 0.5506. Angles in the reverse order give
    // a negative time, not the rest of the period.
    for (const Case c : {Case{0.3, 0.3, 0}, Case{A, -A, 2.0566552}, Case{A, 0, 1.0283276}, Case{0, -A, 1.0283276},
                         Case{A, PI / 6, 0.5506087}, Case{-A, A, -2.0566552}, Case{hair, -hair, 2.0566552},
                         Case{PI / 2, -PI / 2, 2.0566552}})
        EXPECT_NEAR(rope.getTimeBetweenAngles(c.a1, c.a2), c.time, EPS) << c.a1 << " to " << c.a2;
}

TEST_F(RopeTest, APhaseBringsTheRopeToTheMirroredAngleAtItsTime) {
    Rope& rope = placedRope();
    for (const double mu : {-A, -PI / 6, 0.0, 0.397699, A, -A * (1 + 4e-16)})
        for (const double time : {0.0, 3.7, 123.25}) {
            rope.setPhase(mu, time);
            rope.update(time, 0);
            EXPECT_NEAR(rope.currentAngle(), -mu, EPS) << mu << " at " << time;
        }
}

// The solver's meeting: the rope at its back extreme at T - t(A, m), then swinging forward to m exactly at T.
TEST_F(RopeTest, ThePhaseOfAMeetingBringsTheRopeFromItsBackExtremeToTheMeetAngle) {
    Rope& rope = placedRope();
    const double VMAX = rope.maximumVelocity();
    const double arrival = 17.5;
    for (const double vx : {0.5 * VMAX, 0.7 * VMAX}) {
        const double m = rope.getAngleAtVelocityX(vx);
        // For half of VMAX, m is pi / 6 and the swing from A takes 0.5506, so the rope must stand
        // at its back extreme at 17.5 - 0.5506 = 16.9494. The mirrored -A means +A for the rope.
        rope.setPhase(-A, arrival - rope.getTimeBetweenAngles(A, m));
        rope.update(arrival - rope.getTimeBetweenAngles(A, m), 0);
        EXPECT_NEAR(rope.currentAngle(), A, EPS) << vx;
        rope.update(arrival, 0);
        EXPECT_NEAR(rope.currentAngle(), m, EPS) << vx;
        // The rope passes m on both swings, so the direction is needed to tell the forward one
        // from the back one.
        EXPECT_EQ(rope.angularDifferential(), 1) << vx;
        Point meet;
        rope.getGrabPointAtAngle(-m, meet);
        EXPECT_NEAR(rope.grabPoint().x, meet.x, EPS) << vx;
        EXPECT_NEAR(rope.grabPoint().y, meet.y, EPS) << vx;
    }
}

TEST_F(RopeTest, ResetSwitchesTheRopeOffAndBringsItsPhaseBack) {
    Rope& rope = placedRope();
    rope.setEnabled(true);
    // This phase would give an angle near the bottom at time 0, so the -A below can come only from
    // reset().
    rope.setPhase(0, 2);
    rope.reset();
    EXPECT_FALSE(rope.enabled());
    rope.update(0, 0);
    EXPECT_DOUBLE_EQ(rope.currentAngle(), -A);
}

// The end piece turns over only once the swing has passed pi/12 beyond the bottom in its direction.
TEST_F(RopeTest, TheEndPieceShowsTheClipOfTheSwingOncePastATwelfthOfPiAndKeepsIt) {
    Rope& rope = placedRope();
    const double PERIOD = rope.period();
    const double w = 2 * PI / PERIOD;
    // Both invert angle = -A cos(w t). acos covers the first half of the period, from -A to +A;
    // the forward swing takes 2 pi minus that phase. Angle 0 thus gives a quarter and three
    // quarters of the period.
    const auto backSwingAt = [w](double angle) { return std::acos(-angle / A) / w; };
    const auto forwardSwingAt = [w](double angle) { return (2 * PI - std::acos(-angle / A)) / w; };
    struct Case {
        double time;
        const char* clip;
    };
    // The cases must run in this order: angle 0 shows the right clip on the way back and the left
    // one on the way forward, because between the two limits the earlier clip is kept.
    const Case cases[] = {
        {backSwingAt(0), "ROPE_SWING_RIGHT"},
        {backSwingAt(PI / 12 - 0.01), "ROPE_SWING_RIGHT"},
        {backSwingAt(PI / 12 + 0.01), "ROPE_SWING_LEFT"},
        {PERIOD / 2, "ROPE_SWING_LEFT"},
        {forwardSwingAt(0), "ROPE_SWING_LEFT"},
        {forwardSwingAt(-PI / 12 + 0.01), "ROPE_SWING_LEFT"},
        {forwardSwingAt(-PI / 12 - 0.01), "ROPE_SWING_RIGHT"},
        {PERIOD, "ROPE_SWING_RIGHT"},
    };
    for (const Case& c : cases) {
        rope.update(c.time, 0);
        EXPECT_EQ(shownClip(rope), c.clip) << c.time << ", angle " << rope.currentAngle();
    }
}

TEST_F(RopeTest, TheEndPieceAnimatesOnlyWithTheRopesStepAndRestartsWhenItTurnsOver) {
    Rope& rope = placedRope();
    const double PERIOD = rope.period();
    rope.update(0.1, 0.25);
    EXPECT_EQ(rope.shortSegment()->activeClip()->currentFrame(), 2) << "10 frames a second";
    // Steps of zero move the swing but not the clip, so the left clip must stand at frame 0
    // although the right one had reached frame 2.
    rope.update(PERIOD / 4, 0);
    rope.update(PERIOD / 2, 0);
    EXPECT_EQ(shownClip(rope), "ROPE_SWING_LEFT");
    EXPECT_EQ(rope.shortSegment()->activeClip()->currentFrame(), 0);
}

TEST_F(RopeTest, GoesIntoAContainerSegmentFirstAndLeavesItWhole) {
    Rope& rope = placedRope();
    platform::scene::Sprite layer;
    platform::scene::Sprite other;
    layer.addChild(&other);
    rope.addToContainer(layer);
    ASSERT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(layer.getChildAt(1), rope.longSegment());
    EXPECT_EQ(layer.getChildAt(2), rope.shortSegment());
    rope.removeFromContainer(layer);
    EXPECT_EQ(layer.numChildren(), 1);
    // other is declared after layer and so is destroyed first; the layer lets go of it before
    // that.
    layer.removeChildren();
}

TEST_F(RopeTest, DisposeGivesItsFivePointsAndItsRectangleBackToTheGamesPools) {
    Rope& rope = placedRope();
    const std::set<const Point*> held = {&rope.position(), &rope.grabPoint(), &rope.getLinearVelocityAtGrabPoint(),
                                         &rope.leftmostGrabPoint(), &rope.rightmostGrabPoint()};
    const Rectangle* box = &rope.boundingBox();
    testing::internal::CaptureStderr();
    rope.dispose();
    rope.dispose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a second dispose returns nothing twice";
    EXPECT_EQ(rope.longSegment(), nullptr);
    EXPECT_EQ(rope.shortSegment(), nullptr);
    tidewhistle::ObjectPoolManager& pools = tidewhistle::ObjectPoolManager::instance();
    std::set<const Point*> returned;
    // Five requests get five different points, so the sets match only if the rope held five
    // different points and gave back those very ones.
    for (int i = 0; i < 5; ++i) returned.insert(pools.getObject<Point>(tidewhistle::Game::POOL_POINT));
    EXPECT_EQ(returned, held) << "the last returned come out first";
    EXPECT_EQ(pools.getObject<Rectangle>(tidewhistle::Game::POOL_RECTANGLE), box);
}

}   // namespace
