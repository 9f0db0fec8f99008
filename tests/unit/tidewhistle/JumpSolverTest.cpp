/*
 * Checks jump predictions against a rope that the tests swing themselves: the solver computes an
 * aim, an approach speed, an arc or a launch angle, and the rope is then moved with update() to
 * see whether the prediction holds. The rope carries the shared state. Its angle, grab point and
 * swing direction are those of the last update(), so each time has to be applied before anything
 * is read or the solver is asked. The arc checks depend on points and angles alone and use no
 * rope.
 */
#include "RopeFixture.h"

#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/gameplay/JumpSolver.h"

#include <cmath>

using platform::scene::Point;
using tidewhistle::JumpSolver;
using tidewhistle::Rope;
using GM = tidewhistle::GameplayManager;

namespace {

class JumpSolverTest : public RopeFixture {};

// Over a grid of speeds and jump distances, the rope's end reaches the meet point when the player does.
TEST_F(JumpSolverTest, TheRopesEndMeetsThePlayerAtTheMeetPoint) {
    Rope& rope = placedRope(3000, 100);
    const double vmax = rope.maximumVelocity();
    for (const double share : {0.5, 0.55, 0.6, 0.65, 0.7})
        for (const double distance : {700.0, 1200.0, 1800.0, 2400.0})
            for (const double now : {0.0, 7.25}) {
                const double speed = share * vmax;
                Point meet;
                const double jumpX = 3000 - distance;
                JumpSolver::aimAtRope(rope, speed, jumpX, now, meet);
                // Horizontal speed is constant in flight, so the flight time is the horizontal
                // distance over speed. Adding now puts it on the rope's clock; an aim that ignored
                // now could still pass at 0 but not at 7.25.
                const double arrival = now + (meet.x - jumpX) / speed;
                rope.update(arrival, 0);
                EXPECT_NEAR(rope.grabPoint().x, meet.x, 1) << share << " " << distance;
                EXPECT_NEAR(rope.grabPoint().y, meet.y, 1) << share << " " << distance;
                EXPECT_GT(rope.currentAngle(), 0) << "met behind its anchor";
                rope.update(arrival + 0.01, 0.01);
                EXPECT_EQ(rope.angularDifferential(), 1) << "on its forward swing";
            }
}

TEST_F(JumpSolverTest, TheSpeedTowardARopeStaysWithinItsReach) {
    const Rope& rope = placedRope();
    const double vmax = rope.maximumVelocity();
    struct Case {
        double speed;
        bool fromRope;
        double expected;   // share of vmax
    };
    // Off a rope the speed is clamped to between 0.5 and 0.7 of vmax: 5 * vmax comes down to 0.7,
    // while 1 and a negative speed come up to 0.5. With fromRope false, even 0.6 * vmax gives 0.5.
    const Case cases[] = {{1, true, 0.5},     {0.6 * vmax, true, 0.6},  {5 * vmax, true, 0.7},
                          {-vmax, true, 0.5}, {0.6 * vmax, false, 0.5}, {460, false, 0.5}};
    for (const Case& c : cases)
        EXPECT_NEAR(JumpSolver::speedTowardRope(rope, c.speed, c.fromRope), c.expected * vmax, 1e-9) << c.speed;
}

TEST(JumpArcTest, LeavesAtTheLaunchAngleAndPassesThroughTheMeetPoint) {
    const Point jump{100, 500};
    for (const Point meet : {Point{900, 400}, Point{600, 700}, Point{2000, 500}})
        for (const double angle : {0.0, GM::PI / 6, GM::PI / 4, GM::PI / 5}) {
            const double rx = meet.x - jump.x;
            EXPECT_NEAR(JumpSolver::arcHeight(0, jump, meet, angle, 400), 0, 1e-9);
            // The arc's height grows upward while y grows downward, hence jump.y - meet.y: 100 for
            // the meet point at y 400, -200 for the one at 700.
            EXPECT_NEAR(JumpSolver::arcHeight(rx, jump, meet, angle, 400), jump.y - meet.y, 1e-6);
            const double slope = JumpSolver::arcHeight(1e-4, jump, meet, angle, 400) / 1e-4;
            EXPECT_NEAR(slope, std::tan(angle), 1e-3);
        }
    // A meet point that is not ahead: the player falls away from the launch.
    const double h = JumpSolver::arcHeight(400, jump, {jump.x - 50, 300}, 0, 400);
    EXPECT_LT(h, 0);
    // NaN already fails the comparison above, but minus infinity would pass it.
    EXPECT_TRUE(std::isfinite(h));
}

// The launch angle off a held rope: its lowest at the grab angle, rising as the rope swings forward, never above
// the limit; releases count on the forward swing and only in the last third of the back swing.
TEST_F(JumpSolverTest, ReleasesLaunchHigherLaterInTheSwingAndCountOnlyWhereTheyLeaveTheRope) {
    Rope& rope = placedRope();
    const double A = rope.startAngle();
    const double period = rope.period();
    struct Case {
        double minValid;
        double grabAngle;
        double expectedAtGrab;
    };
    // The expected launch is minValid plus 0.4 of the way from there to A, whatever the grab
    // angle. For 0.55 that sum exceeds PI / 5 (about 0.628) once A is above about 0.75, so the cap
    // is expected instead.
    const Case cases[] = {
        {0.3, 0.4, 0.3 + 0.4 * (A - 0.3)}, {0.55, 0.4, GM::PI / 5}, {0.1, 0.2, 0.1 + 0.4 * (A - 0.1)}};
    for (const Case& c : cases) {
        rope.setMinValidReleaseAngle(c.minValid);
        rope.setPhase(-c.grabAngle, 0);
        rope.update(0, 0);
        EXPECT_NEAR(JumpSolver::releaseAngle(rope, c.grabAngle), c.expectedAtGrab, 1e-6) << c.minValid;
        double previous = 0;
        for (double t = 0; t < period / 2; t += period / 40) {
            rope.update(t, 0);
            const double angle = JumpSolver::releaseAngle(rope, c.grabAngle);
            EXPECT_LE(angle, GM::ROPE_EXIT_JUMP_ANGLE_LIMIT + 1e-12);
            // Any half period contains a turn of the swing, and the launch angle may drop after
            // it, so only forward samples have to rise.
            if (rope.angularDifferential() > 0) {
                EXPECT_GE(angle, previous - 1e-12);
            }
            previous = angle;
        }
    }
    for (double t = 0; t < period; t += period / 64) {
        rope.update(t, 0);
        // The share is 0 at the back end, 1 when hanging straight and 2 at the forward end, so a
        // third means an angle of -2/3 A: with A at 0.9, back-swing releases count from -0.6 down
        // to -0.9.
        const double share = (A + rope.currentAngle()) / A;
        EXPECT_EQ(JumpSolver::releaseCounts(rope), rope.angularDifferential() > 0 || share <= 1.0 / 3) << t;
    }
}

}   // namespace
