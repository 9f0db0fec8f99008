#pragma once
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "tidewhistle/level/RopePendulum.h"

#include <numbers>
#include <string_view>

namespace platform::scene {
class DisplayObjectContainer;
class Image;
}   // namespace platform::scene

namespace tidewhistle {

class ClipGroup;

// One swinging rope of a swing section: a pendulum from its anchor on the scaled gameplay clock, drawn as a long
// straight segment with an animated end piece, which also answers the jump solver's questions about its swing.
class Rope {
public:
    static constexpr double G = RopePendulum::G;
    static constexpr int LINK_JOINT_DIST = 8;    // the long segment's horizontal pivot
    static constexpr double BBOX_MARGIN = 200;   // beside and below the swing in the bounding box
    static constexpr std::string_view CLIP_ID_SWING_RIGHT = "ROPE_SWING_RIGHT";   // the end piece swinging forward
    static constexpr std::string_view CLIP_ID_SWING_LEFT = "ROPE_SWING_LEFT";     // and swinging back

    // Takes its five points and its rectangle from the game's numbered pools.
    Rope();
    Rope(const Rope&) = delete;
    Rope& operator=(const Rope&) = delete;

    // Keeps the two display parts, which take no touches, and puts the end piece on the rope's own scheduler.
    void init(platform::scene::Image* longSegment, ClipGroup* shortSegment);
    void reset();   // off, phase 0

    int id() const { return _id; }
    void setId(int id) { _id = id; }
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

    // Moves the anchor, the reference grab points and the box, then stands the rope at its angle of time 0.
    void setPosition(double x, double y);
    const platform::scene::Point& position() const { return *_position; }   // the anchor
    const platform::scene::Rectangle& boundingBox() const { return *_boundingBox; }
    platform::scene::Image* longSegment() const { return _longSegment; }
    ClipGroup* shortSegment() const { return _shortSegment; }

    // The swing step at the time of the rope's clock: angle, direction, display parts, end-piece clip.
    void update(double time, double deltaTime);
    void addToContainer(platform::scene::DisplayObjectContainer& container);
    void removeFromContainer(platform::scene::DisplayObjectContainer& container);

    double startAngle() const { return RopePendulum::AMPLITUDE; }
    double currentAngle() const { return _currAngle; }
    double normalAngle() const { return _currAngle; }
    int angularDifferential() const { return _da; }   // +1 forward, -1 back, 0 before the first update

    // The end's position now, in the rope's own point, which the next call overwrites.
    const platform::scene::Point& grabPoint();
    // The end's position at the rope angle -mu.
    void getGrabPointAtAngle(double mu, platform::scene::Point& out) const;
    const platform::scene::Point& leftmostGrabPoint() const { return *_leftmostGrabPoint; }
    const platform::scene::Point& rightmostGrabPoint() const { return *_rightmostGrabPoint; }
    int lengthToGrabPoint() const { return _pendulum.length(); }
    double maxSpanX() const { return _pendulum.maxSpanX(); }
    double period() const { return _pendulum.period(); }

    // The end's velocity now, in the rope's own point, which the next call overwrites.
    const platform::scene::Point& getLinearVelocityAtGrabPoint();
    double getAngleAtVelocityX(double vx) const { return _pendulum.angleAtVelocityX(vx); }
    // The rope's angle becomes -mu at that time of its clock.
    void setPhase(double mu, double time) { _phase = _pendulum.phaseFor(mu, time); }
    double getTimeBetweenAngles(double a1, double a2) const { return _pendulum.timeBetweenAngles(a1, a2); }

    double minValidReleaseAngle() const { return _minValidReleaseAngle; }
    void setMinValidReleaseAngle(double angle) { _minValidReleaseAngle = angle; }
    double maximumVelocity() const { return _pendulum.maximumVelocity(); }

    // Gives the points and the rectangle back to their pools and forgets the display parts.
    void dispose();

private:
    void placeDisplayParts();
    void chooseEndPieceClip();

    // The end piece turns over once the swing has passed this far beyond the bottom.
    static constexpr double FLIP_SHORT_SEGMENT_ANGLE_RIGHT = -RopePendulum::AMPLITUDE + std::numbers::pi / 6;
    static constexpr double FLIP_SHORT_SEGMENT_ANGLE_LEFT = RopePendulum::AMPLITUDE - std::numbers::pi / 6;

    RopePendulum _pendulum;
    int _id = -1;
    bool _enabled = false;
    platform::scene::Image* _longSegment = nullptr;   // owned by the rope factory's pools, as is the end piece
    ClipGroup* _shortSegment = nullptr;
    platform::scene::Point* _position;   // the points and the rectangle belong to the numbered pools
    platform::scene::Rectangle* _boundingBox;
    double _currAngle = RopePendulum::AMPLITUDE;
    int _da = 0;
    double _phase = 0;
    platform::scene::Point* _linearVelocity;
    platform::scene::Point* _grabPoint;
    platform::scene::Point* _leftmostGrabPoint;
    platform::scene::Point* _rightmostGrabPoint;
    double _minValidReleaseAngle = 0;
    platform::scene::AnimationScheduler _animScheduler;   // runs the end piece
};

}   // namespace tidewhistle
