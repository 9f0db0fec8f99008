#pragma once
#include "platform/scene/Point.h"

namespace tidewhistle {

class Rope;

// The arithmetic of the run's jumps: the speed toward a rope and the point where the rope's end meets the player,
// with the rope's swing shifted so that the end arrives there with the player; the parabola from the jump point to
// the meet point; the launch angle a release from a held rope gives; and where the player hangs from a rope's end.
class JumpSolver final {
public:
    JumpSolver() = delete;

    // The horizontal speed toward a rope: the player's own within the rope's reach when it comes from a rope,
    // else the slowest the rope reaches.
    static double speedTowardRope(const Rope& rope, double speed, bool fromRope);
    // Writes where the rope's end meets a player leaving jumpX at the speed, and shifts the rope's swing so that
    // its end is there at the moment the player arrives; `now` is the time on the rope's clock.
    static void aimAtRope(Rope& rope, double speed, double jumpX, double now, platform::scene::Point& meetPoint);
    // The height above the jump point, at the distance u past it, of the parabola that leaves the jump point at the
    // launch angle (radians, upwards) and passes through the meet point; y grows downwards.
    static double arcHeight(double u, const platform::scene::Point& jump, const platform::scene::Point& meet,
                            double angle, double speed);
    // The launch angle that letting go of the held rope now gives, for a rope caught at the grab angle.
    static double releaseAngle(const Rope& rope, double grabAngle);
    // Whether letting go now leaves the rope: always on the forward swing, at the end of the back swing only.
    static bool releaseCounts(const Rope& rope);
    // Where the avatar hangs from a rope's end at the rope's angle.
    static platform::scene::Point stanceAt(const platform::scene::Point& ropeEnd, double angle);
};

}   // namespace tidewhistle
