/*
 * Samples the releases the run accepts from a rope, turns each into a jump with a launch angle and
 * a meet point, and judges the jumps one by one until one fails. The public verdicts and the jump
 * lists share the same path through jumpsOff, releases and releaseAt, so a list shows exactly the
 * jumps its verdict was based on. A jump from the ground has no swing to sample and is judged
 * alone.
 */
#include "tidewhistle/level/RopeReach.h"

#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace tidewhistle {

using platform::scene::Point;

namespace {

constexpr double A = RopePendulum::AMPLITUDE;

}   // namespace

RopeReach::RopeReach() : _pendulum(LevelManager::ROPE_LENGTH) {}

// (u, v) runs from the point where the line from the grab point touches the lower half of the earlier rope's
// circle towards the grab point; the rope's angle there is the angle of that direction.
std::optional<double> RopeReach::releaseAngle(const Point& previousAnchor, const Point& leftmostGrabPoint,
                                              double length) {
    const double dx = previousAnchor.x - leftmostGrabPoint.x;
    const double dy = previousAnchor.y - leftmostGrabPoint.y;
    const double s = length / std::hypot(dx, dy);
    // s is the sine of the angle between the line to the anchor and the touching line, so it
    // cannot exceed 1. The negated test also turns away the NaN that a zero length at zero
    // distance gives.
    if (!(s <= 1)) return std::nullopt;
    // The negative root picks the touching point on the lower half. With the anchor at (0, 0), the
    // grab point at (500, 0) and length 300, s = 0.6 and c = -0.8, so (u, v) = (400, -300) and the
    // result is about 0.64.
    const double c = -std::cos(std::asin(s));
    const double u = dx * c - dy * s;
    const double v = dx * s + dy * c;
    return std::max(0.0, -std::atan2(v, u));
}

RopeReach::Verdict RopeReach::ropeToRope(const Point& fromAnchor, const Point& toAnchor,
                                         double heldReleaseAngle) const {
    // Only the existence of the angle matters here; the jumps are launched with heldReleaseAngle,
    // which belongs to the rope being left.
    if (!releaseAngle(fromAnchor, _pendulum.leftmostGrabPoint(toAnchor), _pendulum.length()))
        return Verdict::NO_RELEASE_ANGLE;
    return firstFault(ropeJumps(fromAnchor, toAnchor, heldReleaseAngle));
}

RopeReach::Verdict RopeReach::ropeToGround(const Point& fromAnchor, const Point& landingPoint,
                                           double heldReleaseAngle) const {
    return firstFault(landingJumps(fromAnchor, landingPoint, heldReleaseAngle));
}

RopeReach::Verdict RopeReach::groundToRope(const Point& exitPoint, const Point& toAnchor) const {
    return verdict(groundJump(exitPoint, toAnchor));
}

std::vector<RopeReach::Jump> RopeReach::ropeJumps(const Point& fromAnchor, const Point& toAnchor,
                                                  double heldReleaseAngle) const {
    // The meet point moves with the release speed, so it is worked out anew for each release; a
    // landing point is the same for all of them.
    return jumpsOff(fromAnchor, heldReleaseAngle, [&](double velocityX) { return meetPoint(toAnchor, velocityX); });
}

std::vector<RopeReach::Jump> RopeReach::landingJumps(const Point& fromAnchor, const Point& landingPoint,
                                                     double heldReleaseAngle) const {
    return jumpsOff(fromAnchor, heldReleaseAngle, [&](double) { return landingPoint; });
}

// From the ground the solver takes the slowest speed of the meet range.
RopeReach::Jump RopeReach::groundJump(const Point& exitPoint, const Point& toAnchor) const {
    // The speed 0 is raised to the lower limit of the range inside meetPoint.
    return {exitPoint, GameplayManager::JUMP_FROM_GROUND_TO_ROPES_OR_MOUNT_ANGLE, meetPoint(toAnchor, 0)};
}

std::string_view RopeReach::describe(Verdict verdict) {
    switch (verdict) {
    case Verdict::REACHES: return "reaches";
    case Verdict::NO_RELEASE_ANGLE: return "the leftmost grab point lies within the rope's length of the anchor";
    case Verdict::MEETS_BEHIND: return "a release meets its target at or behind the point it jumps from";
    case Verdict::RISES: return "a release meets its target above its launch line";
    }
    return "unknown verdict";
}

std::vector<RopeReach::Jump> RopeReach::jumpsOff(const Point& anchor, double heldReleaseAngle,
                                                 const std::function<Point(double)>& meetFor) const {
    std::vector<Jump> jumps;
    for (const Release& release : releases(anchor, heldReleaseAngle))
        jumps.push_back({release.jumpPoint, release.launchAngle, meetFor(release.velocityX)});
    return jumps;
}

std::vector<RopeReach::Release> RopeReach::releases(const Point& anchor, double heldReleaseAngle) const {
    const double backSwingEnd = -A + A * GameplayManager::BACK_SWING_RELEASE_SHARE;
    std::vector<Release> result;
    // Both ends are included, so each stretch has 65 samples. The forward one runs from A to -A
    // and passes 0 at i = 32; the back one runs from -A to backSwingEnd. The two alternate in the
    // result, which decides the fault that firstFault reports.
    for (int i = 0; i <= RELEASE_STEPS; ++i) {
        const double share = static_cast<double>(i) / RELEASE_STEPS;
        result.push_back(releaseAt(anchor, A - 2 * A * share, 1, heldReleaseAngle));
        result.push_back(releaseAt(anchor, -A + (backSwingEnd + A) * share, -1, heldReleaseAngle));
    }
    return result;
}

// The hold's launch fraction grows with the grab angle, so a grab at the bottom gives its least.
RopeReach::Release RopeReach::releaseAt(const Point& anchor, double angle, int direction,
                                        double heldReleaseAngle) const {
    const Point end = _pendulum.endAt(anchor, angle);
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const double stanceX = GameplayManager::PLAYER_GRAB_STANCE_ADJUSTMENT_X;
    const double stanceY = GameplayManager::PLAYER_GRAB_STANCE_ADJUSTMENT_Y;
    // The stance offset is turned by the rope's angle before it is added, so the avatar keeps its
    // place relative to the rope.
    const Point jumpPoint{end.x + stanceX * cosA - stanceY * sinA, end.y + stanceX * sinA + stanceY * cosA};
    // Anywhere behind the anchor -angle / A is negative and the minimum applies; at -A the
    // fraction is 1 and the launch angle becomes A, unless the limit is lower.
    const double fraction = std::max(GameplayManager::MIN_RELEASE_FRACTION, -angle / A);
    const double launchAngle =
        std::min(GameplayManager::ROPE_EXIT_JUMP_ANGLE_LIMIT, heldReleaseAngle + fraction * (A - heldReleaseAngle));
    // A back swing gives a negative speed, which meetPoint then clamps up to its lower limit.
    return {jumpPoint, launchAngle, _pendulum.speedAt(angle) * cosA * direction};
}

Point RopeReach::meetPoint(const Point& anchor, double velocityX) const {
    const double vmax = _pendulum.maximumVelocity();
    // A faster release meets the rope nearer the bottom of its swing, a slower one further behind
    // the anchor.
    const double vx = std::clamp(velocityX, GameplayManager::ROPE_MEET_VELOCITY_MIN_FACTOR * vmax,
                                 GameplayManager::ROPE_MEET_VELOCITY_MAX_FACTOR * vmax);
    return _pendulum.endAt(anchor, _pendulum.angleAtVelocityX(vx));
}

// The arc bends downwards as a jump does only while the meet point lies on or below the launch line.
RopeReach::Verdict RopeReach::verdict(const Jump& jump) {
    const double rx = jump.meetPoint.x - jump.jumpPoint.x;
    // y grows downwards, so the subtraction is reversed to make ry positive when the target is
    // higher.
    const double ry = jump.jumpPoint.y - jump.meetPoint.y;
    // Has to come first, because comparing ry with the launch line makes sense only for a target
    // ahead. With rx = 200 and a launch angle of pi/4, a target up to 200 higher still passes.
    if (!(rx > 0)) return Verdict::MEETS_BEHIND;
    return ry > rx * std::tan(jump.launchAngle) ? Verdict::RISES : Verdict::REACHES;
}

// Stops at the first jump that fails; an empty list counts as reaching.
RopeReach::Verdict RopeReach::firstFault(const std::vector<Jump>& jumps) {
    for (const Jump& jump : jumps)
        if (const Verdict found = verdict(jump); found != Verdict::REACHES) return found;
    return Verdict::REACHES;
}

// h(u) = k u^2 + s u above the jump point, with h(0) = 0, h'(0) = s and h(rx) = ry: the solver's own arc.
double RopeReach::Jump::yAt(double x) const {
    const double rx = meetPoint.x - jumpPoint.x;
    const double ry = jumpPoint.y - meetPoint.y;
    const double s = std::tan(launchAngle);
    // An rx of 0 would divide by zero. For a jump judged REACHES k is 0 or negative. With rx =
    // 200, ry = 100 and s = 1, k is -0.0025, and halfway along the arc is 75 above the jump point.
    const double k = (ry - rx * s) / (rx * rx);
    const double u = x - jumpPoint.x;
    return jumpPoint.y - (k * u * u + s * u);
}

}   // namespace tidewhistle
