#pragma once
#include "platform/scene/Point.h"
#include "tidewhistle/level/SectionBuildData.h"

#include <optional>
#include <vector>

// The run's motion over the ground of one build, step by step as the game moves a running player: the running
// speed, gravity, the ground jump, touch-down on the ground line, and death in a death zone or by a hazard. It finds
// whether a player who jumps at the right moments gets from a point of the ground to a goal.
class GroundRun {
public:
    // The player's hit box is centred on its position, of the size of its clips.
    GroundRun(const tidewhistle::SectionBuildData& build, double boxWidth, double boxHeight);

    struct Crossing {
        bool reached = false;
        std::vector<platform::scene::Point> travelled;   // every point of a run or a jump that lives on
    };

    // From the ground at fromX towards goalX, trying a jump from every point of the ground that a run passes;
    // jumps start only left of noJumpFrom, as the touch does not jump on the last stretch before another family.
    Crossing cross(double fromX, double goalX, double noJumpFrom) const;

    // The ground line's height at x, as the running step finds it; none left of the first point.
    std::optional<double> groundAt(double x) const;

private:
    struct Step {
        platform::scene::Point position;
        double velocityY = 0;
        bool landed = false;
    };
    enum class Outcome { DIED, LANDED, GOAL, MERGED };

    Step step(const Step& from) const;
    bool dies(const platform::scene::Point& position) const;
    // Moves on from `start` until the player dies, reaches the goal or, running, lands on ground already run.
    Outcome follow(Step start, double goalX, std::vector<platform::scene::Point>& path,
                   const std::vector<bool>* run) const;

    const tidewhistle::SectionBuildData& _build;
    double _halfWidth;
    double _halfHeight;
};
