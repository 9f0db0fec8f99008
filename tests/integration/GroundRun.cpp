/*
 * Searches, in fixed sub-steps, for where a running player can get to along one build's ground
 * line. cross keeps a stack of landings: the run from a landing gives the points to jump from, and
 * a jump that touches down pushes a new landing. follow moves runs and jumps alike, through step,
 * and asks dies after each move. The cells already run are shared between the runs of one search,
 * which keeps it finite.
 */
#include "GroundRun.h"

#include "platform/scene/Rectangle.h"
#include "tidewhistle/gameplay/GameplayManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

using platform::scene::Point;
using platform::scene::Rectangle;
using tidewhistle::GameplayManager;

namespace {

constexpr double STEP = 1.0 / 60;   // one fixed sub-step of a frame at 60 frames per second
constexpr double CELL = 8;          // wider than one step's run, so every run passes every cell it crosses

// A negative x counts as cell 0, so the index stays valid; x = 20 gives 20 / 8 = 2.5, cell 2.
std::size_t cellOf(double x) {
    return static_cast<std::size_t>(std::max(0.0, x) / CELL);
}

}   // namespace

// Only a reference to the build is kept, so the build must outlive this object.
GroundRun::GroundRun(const tidewhistle::SectionBuildData& build, double boxWidth, double boxHeight)
    : _build(build), _halfWidth(boxWidth / 2), _halfHeight(boxHeight / 2) {}

// From the last point to the first, the first at or left of x gives the segment to its next point.
std::optional<double> GroundRun::groundAt(double x) const {
    const auto& ground = _build.ground;
    for (std::size_t i = ground.size(); i-- > 0;) {
        if (x < ground[i].x) continue;
        // Past the last point the ground goes on level at that point's height.
        if (i + 1 == ground.size() || ground[i + 1].x == ground[i].x) return ground[i].y;
        const Point& from = ground[i];
        const Point& to = ground[i + 1];
        return from.y + (x - from.x) * (to.y - from.y) / (to.x - from.x);
    }
    return std::nullopt;
}

GroundRun::Crossing GroundRun::cross(double fromX, double goalX, double noJumpFrom) const {
    Crossing crossing;
    // The last point may overshoot goalX by less than a cell: for goalX 100, cell 12, it can fall
    // in cell 13, the last of 14.
    std::vector<bool> run(cellOf(goalX) + 2, false);
    std::vector<Point> landings{{fromX, groundAt(fromX).value_or(0)}};
    while (!landings.empty()) {
        const Point landing = landings.back();
        landings.pop_back();
        if (run[cellOf(landing.x)]) continue;
        std::vector<Point> ground;
        const Outcome ran = follow({landing, 0, true}, goalX, ground, &run);
        if (ran == Outcome::GOAL) crossing.reached = true;
        // A run that ends in death still counts up to there, since a jump from one of its points
        // may live on.
        crossing.travelled.insert(crossing.travelled.end(), ground.begin(), ground.end());
        ground.insert(ground.begin(), landing);
        for (const Point& at : ground) {
            // Marked only after the run is over; marked on the way, a run would merge with its own
            // cells.
            run[cellOf(at.x)] = true;
            if (at.x >= noJumpFrom) continue;
            std::vector<Point> arc;
            const Outcome jumped = follow({at, -GameplayManager::RUN_JUMP_VELOCITY_Y, false}, goalX, arc, nullptr);
            if (jumped == Outcome::DIED) continue;
            crossing.travelled.insert(crossing.travelled.end(), arc.begin(), arc.end());
            if (jumped == Outcome::GOAL) crossing.reached = true;
            if (jumped == Outcome::LANDED) landings.push_back(arc.back());
        }
    }
    return crossing;
}

GroundRun::Outcome GroundRun::follow(Step start, double goalX, std::vector<Point>& path,
                                     const std::vector<bool>* run) const {
    for (Step at = start;;) {
        at = step(at);
        // Tested before the point is stored, so a path never holds the point of death.
        if (dies(at.position)) return Outcome::DIED;
        path.push_back(at.position);
        if (at.position.x >= goalX) return Outcome::GOAL;
        if (!at.landed) continue;
        if (!run) return Outcome::LANDED;   // a jump ends where it first touches down
        if ((*run)[cellOf(at.position.x)]) return Outcome::MERGED;
    }
}

// The running step: gravity up to the largest fall, the running speed, then touch-down on the ground line.
GroundRun::Step GroundRun::step(const Step& from) const {
    Step next;
    next.velocityY =
        std::min(from.velocityY + GameplayManager::Y_ACCELERATION_x05 * STEP, GameplayManager::MAX_VELOCITY_Y);
    next.position = {from.position.x + GameplayManager::RUN_VELOCITY_X * STEP, from.position.y + next.velocityY * STEP};
    // Left of the first point the player's own new height stands in, which counts as a touch-down
    // there.
    const double ground = groundAt(next.position.x).value_or(next.position.y);
    if (next.position.y >= ground) {
        next.position.y = ground;
        next.velocityY = 0;
        next.landed = true;
    }
    return next;
}

bool GroundRun::dies(const Point& position) const {
    const Rectangle box{position.x - _halfWidth, position.y - _halfHeight, 2 * _halfWidth, 2 * _halfHeight};
    const bool drowned = std::any_of(_build.deathZones.begin(), _build.deathZones.end(),
                                     [&](const Rectangle& zone) { return zone.intersects(box); });
    // Hazards go by the distance between centres, not by the hit box.
    const bool hit = std::any_of(_build.hazards.begin(), _build.hazards.end(), [&](const tidewhistle::HazardSlot& h) {
        return std::hypot(h.x - position.x, h.y - position.y) <= GameplayManager::HIT_HAZARD_DISTANCE;
    });
    return drowned || hit || position.y > GameplayManager::MAXIMUM_SECTION_HEIGHT;
}
