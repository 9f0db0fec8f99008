#pragma once
#include "platform/scene/Point.h"
#include "tidewhistle/level/RopePendulum.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tidewhistle {

// Whether the run's solved jump carries the player off a rope onto the next rope or a run section's landing point,
// or off a run section's exit point onto a rope, whatever moment of the swing the player lets go at: pure geometry
// on the ropes' pendulum, for the checks of the course data.
class RopeReach {
public:
    enum class Verdict {
        REACHES,
        NO_RELEASE_ANGLE,   // the next rope's leftmost grab point lies within the rope's length of the anchor
        MEETS_BEHIND,       // some release meets its target at or behind the point it jumps from
        RISES,              // some release meets its target above its launch line: the arc would bend upwards
    };

    // One solved jump: the point the player leaves from, its launch angle (upwards positive) and the point where
    // it meets its target; the arc is the parabola through both that starts with the launch angle's slope.
    struct Jump {
        platform::scene::Point jumpPoint;
        double launchAngle;
        platform::scene::Point meetPoint;

        double yAt(double x) const;   // the arc's y over x; the meet point must lie ahead of the jump point
    };

    RopeReach();   // on ropes of the course's one length

    // The release angle stored on a rope for the jump onto it: the angle of the rope before it (anchor, length) at
    // which that rope's end moves straight at this rope's leftmost grab point; 0 when the touching line points
    // below the horizontal, none when the point lies within the length of the anchor.
    static std::optional<double> releaseAngle(const platform::scene::Point& previousAnchor,
                                              const platform::scene::Point& leftmostGrabPoint, double length);

    // heldReleaseAngle is the release angle stored on the rope jumped from; 0, the first rope of a run, gives the
    // lowest launch angles, so a pair that reaches with 0 reaches whatever rope came before.
    Verdict ropeToRope(const platform::scene::Point& fromAnchor, const platform::scene::Point& toAnchor,
                       double heldReleaseAngle = 0) const;
    Verdict ropeToGround(const platform::scene::Point& fromAnchor, const platform::scene::Point& landingPoint,
                         double heldReleaseAngle = 0) const;
    Verdict groundToRope(const platform::scene::Point& exitPoint, const platform::scene::Point& toAnchor) const;

    // The jumps behind the verdicts: one for every release the run accepts off the rope at fromAnchor, whose jump
    // points are also where the player hangs on that rope at each angle of its swing.
    std::vector<Jump> ropeJumps(const platform::scene::Point& fromAnchor, const platform::scene::Point& toAnchor,
                                double heldReleaseAngle = 0) const;
    std::vector<Jump> landingJumps(const platform::scene::Point& fromAnchor, const platform::scene::Point& landingPoint,
                                   double heldReleaseAngle = 0) const;
    Jump groundJump(const platform::scene::Point& exitPoint, const platform::scene::Point& toAnchor) const;

    static std::string_view describe(Verdict verdict);

private:
    struct Release {
        platform::scene::Point jumpPoint;   // the avatar, turned with the rope from its end
        double launchAngle;                 // the least the hold gives there, whatever the angle of the grab
        double velocityX;                   // of the rope's end, signed by the swing's direction
    };

    // Every release the run accepts: the whole forward swing, and the back swing's last share before its end.
    // A jump for every release, each meeting the point meetFor gives for the release's horizontal speed.
    std::vector<Jump> jumpsOff(const platform::scene::Point& anchor, double heldReleaseAngle,
                               const std::function<platform::scene::Point(double)>& meetFor) const;
    std::vector<Release> releases(const platform::scene::Point& anchor, double heldReleaseAngle) const;
    Release releaseAt(const platform::scene::Point& anchor, double angle, int direction, double heldReleaseAngle) const;
    // The rope's end where the solver meets it for a horizontal speed, clamped to the meet range.
    platform::scene::Point meetPoint(const platform::scene::Point& anchor, double velocityX) const;
    static Verdict verdict(const Jump& jump);
    static Verdict firstFault(const std::vector<Jump>& jumps);

    static constexpr int RELEASE_STEPS = 64;   // samples of each stretch of the swing

    RopePendulum _pendulum;
};

}   // namespace tidewhistle
