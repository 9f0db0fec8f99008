#include "tidewhistle/gameplay/JumpSolver.h"

#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/Rope.h"

#include <algorithm>
#include <cmath>

namespace tidewhistle {

using platform::scene::Point;
using GM = GameplayManager;

double JumpSolver::speedTowardRope(const Rope& rope, double speed, bool fromRope) {
    const double vmax = rope.maximumVelocity();
    const double slowest = GM::ROPE_MEET_VELOCITY_MIN_FACTOR * vmax;
    return fromRope ? std::clamp(speed, slowest, GM::ROPE_MEET_VELOCITY_MAX_FACTOR * vmax) : slowest;
}

// The rope is met behind its anchor at the angle whose swing speed matches the player's; it reaches its back
// extreme just so long before the arrival that its forward swing brings the end to that angle on time.
void JumpSolver::aimAtRope(Rope& rope, double speed, double jumpX, double now, Point& meetPoint) {
    const double meetAngle = rope.getAngleAtVelocityX(speed);
    rope.getGrabPointAtAngle(-meetAngle, meetPoint);
    const double travel = std::max((meetPoint.x - jumpX) / speed, GM::MIN_TRANSITION_DURATION);
    const double amplitude = rope.startAngle();
    rope.setPhase(-amplitude, now + travel - rope.getTimeBetweenAngles(amplitude, meetAngle));
}

// h(u) = k u² + s u with s the launch slope and k such that h reaches the meet point's height at its distance. A
// meet point that is not ahead leaves no such parabola: the player falls from the launch under the run's gravity.
double JumpSolver::arcHeight(double u, const Point& jump, const Point& meet, double angle, double speed) {
    const double rx = meet.x - jump.x;
    const double ry = jump.y - meet.y;
    const double slope = std::tan(angle);
    const double k = rx >= 1 ? (ry - rx * slope) / (rx * rx) : -GM::Y_ACCELERATION_x05 / std::max(speed * speed, 1.0);
    return k * u * u + slope * u;
}

// As the rope swings forward from the grab angle to its forward extreme the launch rises from the lowest valid
// angle toward the highest a rope gives.
double JumpSolver::releaseAngle(const Rope& rope, double grabAngle) {
    const double amplitude = rope.startAngle();
    const double f = std::max(GM::MIN_RELEASE_FRACTION, -(rope.currentAngle() - grabAngle) / (amplitude + grabAngle));
    const double lowest = rope.minValidReleaseAngle();
    return std::min(GM::ROPE_EXIT_JUMP_ANGLE_LIMIT, lowest + f * (amplitude - lowest));
}

bool JumpSolver::releaseCounts(const Rope& rope) {
    const double amplitude = rope.startAngle();
    const double share = (amplitude + rope.currentAngle()) / amplitude;
    return rope.angularDifferential() >= 0 || share <= GM::BACK_SWING_RELEASE_SHARE;
}

Point JumpSolver::stanceAt(const Point& ropeEnd, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {ropeEnd.x + GM::PLAYER_GRAB_STANCE_ADJUSTMENT_X * c - GM::PLAYER_GRAB_STANCE_ADJUSTMENT_Y * s,
            ropeEnd.y + GM::PLAYER_GRAB_STANCE_ADJUSTMENT_X * s + GM::PLAYER_GRAB_STANCE_ADJUSTMENT_Y * c};
}

}   // namespace tidewhistle
