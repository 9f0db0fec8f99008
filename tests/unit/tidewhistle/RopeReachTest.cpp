#include "tidewhistle/level/RopeReach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using platform::scene::Point;
using tidewhistle::RopeReach;
using Verdict = RopeReach::Verdict;

TEST(RopeReachReleaseAngle, IsTheAngleAtWhichTheEndMovesStraightAtTheNextRopesLeftmostGrabPoint) {
    struct Case {
        Point leftmostGrabPoint;
        std::optional<double> angle;
    };
    const Case cases[] = {
        {{1500, 500}, 0.0675},                          // the earlier rope's two test vectors
        {{1500, -300}, 0.6005},     {{700, 2000}, 0},   // the touching line points below the horizontal
        {{300, 400}, std::nullopt},                     // within the rope's length of the anchor
        {{0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> angle = RopeReach::releaseAngle({0, 0}, c.leftmostGrabPoint, 600);
        ASSERT_EQ(angle.has_value(), c.angle.has_value()) << c.leftmostGrabPoint.x << ", " << c.leftmostGrabPoint.y;
        if (angle) {
            EXPECT_NEAR(*angle, *c.angle, 1e-4) << c.leftmostGrabPoint.x << ", " << c.leftmostGrabPoint.y;
        }
    }
}

// From a rope anchored at (0, 0); y grows downwards.
TEST(RopeReachRopeToRope, ReachesRopesSpacedForTheMeetRangeAndTellsWhyOthersFail) {
    const RopeReach reach;
    struct Case {
        Point to;
        double heldReleaseAngle;
        Verdict verdict;
    };
    const Case cases[] = {
        {{1100, 0}, 0, Verdict::REACHES},         {{1600, 0}, 0, Verdict::REACHES},
        {{1300, -200}, 0, Verdict::REACHES},      {{1200, 300}, 0, Verdict::REACHES},
        {{900, 0}, 0, Verdict::NO_RELEASE_ANGLE},   // the next leftmost grab point lies inside this swing
        {{600, 900}, 0, Verdict::MEETS_BEHIND},     // far below: its meet range lies behind the forward release
        {{1800, -500}, 0, Verdict::RISES},          // high and far: the lowest launch cannot climb to it
        {{1800, -500}, 0.6, Verdict::REACHES},      // a steeper hold from the rope before climbs to it
    };
    for (const Case& c : cases)
        EXPECT_EQ(reach.ropeToRope({0, 0}, c.to, c.heldReleaseAngle), c.verdict)
            << c.to.x << ", " << c.to.y << ": " << RopeReach::describe(reach.ropeToRope({0, 0}, c.to));
}

TEST(RopeReachGround, LandsAheadOfEveryReleaseAndJumpsFromTheExitOntoARope) {
    const RopeReach reach;
    struct Case {
        Point landing;
        Verdict verdict;
    };
    for (const Case c : {Case{{900, 700}, Verdict::REACHES}, Case{{1200, 300}, Verdict::REACHES},
                         Case{{300, 700}, Verdict::MEETS_BEHIND}, Case{{700, -200}, Verdict::RISES}})
        EXPECT_EQ(reach.ropeToGround({0, 0}, c.landing), c.verdict) << c.landing.x << ", " << c.landing.y;

    struct RopeCase {
        Point to;
        Verdict verdict;
    };
    for (const RopeCase c : {RopeCase{{700, -400}, Verdict::REACHES}, RopeCase{{700, -1000}, Verdict::RISES},
                             RopeCase{{250, -400}, Verdict::MEETS_BEHIND}})
        EXPECT_EQ(reach.groundToRope({0, 0}, c.to), c.verdict) << c.to.x << ", " << c.to.y;
}

// The arcs behind the verdicts are the solver's: through the jump and the meet point, leaving at the launch angle.
TEST(RopeReachJumps, EachArcLeavesAtItsLaunchAngleAndMeetsItsTarget) {
    const RopeReach reach;
    std::vector<RopeReach::Jump> jumps = reach.ropeJumps({0, 0}, {1100, 0}, 0.3);
    const std::vector<RopeReach::Jump> landings = reach.landingJumps({0, 0}, {900, 700});
    jumps.insert(jumps.end(), landings.begin(), landings.end());
    jumps.push_back(reach.groundJump({0, 0}, {700, -400}));
    ASSERT_GT(jumps.size(), 2u);
    EXPECT_EQ(landings.front().meetPoint, (Point{900, 700}));
    for (const RopeReach::Jump& jump : jumps) {
        constexpr double H = 1e-4;
        EXPECT_NEAR(jump.yAt(jump.jumpPoint.x), jump.jumpPoint.y, 1e-9);
        EXPECT_NEAR(jump.yAt(jump.meetPoint.x), jump.meetPoint.y, 1e-6);
        EXPECT_NEAR((jump.jumpPoint.y - jump.yAt(jump.jumpPoint.x + H)) / H, std::tan(jump.launchAngle), 1e-3);
    }
}

}   // namespace
