/*
 * Swings one rope: each update turns the clock time into an angle through the pendulum, reads the
 * direction off the change of angle, then places and animates the two display parts. The grab
 * point and velocity queries work from the angle that update stored, so they are as fresh as the
 * last update. init has to come before setPosition and update, since both write to the display
 * parts. The points and the rectangle are borrowed from pools until dispose.
 */
#include "tidewhistle/level/Rope.h"

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "tidewhistle/display/ClipGroup.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"

#include <cmath>

namespace tidewhistle {

using platform::scene::Point;
using platform::scene::Rectangle;

namespace {

// Zeroed on the way out, so that no rope depends on the coordinates a pooled point comes with.
Point* takePoint() {
    Point* point = ObjectPoolManager::instance().getObject<Point>(Game::POOL_POINT);
    *point = Point{};
    return point;
}

// The pointer is taken by reference so that the caller's member itself becomes null; a second call
// on it then does nothing.
void givePointBack(Point*& point) {
    if (point) ObjectPoolManager::instance().returnObject(Game::POOL_POINT, point);
    point = nullptr;
}

}   // namespace

Rope::Rope()
    : _pendulum(LevelManager::ROPE_LENGTH), _position(takePoint()),
      _boundingBox(ObjectPoolManager::instance().getObject<Rectangle>(Game::POOL_RECTANGLE)),
      _linearVelocity(takePoint()), _grabPoint(takePoint()), _leftmostGrabPoint(takePoint()),
      _rightmostGrabPoint(takePoint()) {
    // The box gets its size here once, from the rope's length; setPosition moves its corner and
    // leaves the size alone.
    const double halfWidth = _pendulum.maxSpanX() + BBOX_MARGIN;
    *_boundingBox = Rectangle{0, 0, 2 * halfWidth, _pendulum.length() + BBOX_MARGIN};
}

void Rope::init(platform::scene::Image* longSegment, ClipGroup* shortSegment) {
    _longSegment = longSegment;
    _shortSegment = shortSegment;
    _longSegment->setTouchable(false);
    _shortSegment->setTouchable(false);
    _longSegment->setPivotX(LINK_JOINT_DIST);
    _longSegment->setPosition(_position->x, _position->y);
    _shortSegment->setActiveClip(CLIP_ID_SWING_RIGHT);
    _shortSegment->setPosition(_position->x, _position->y + _pendulum.length());
    // Purging first keeps the end piece of an earlier init from being advanced along with the new
    // one.
    _animScheduler.purge();
    _animScheduler.add(_shortSegment);
}

void Rope::reset() {
    _enabled = false;
    _phase = 0;
}

void Rope::setPosition(double x, double y) {
    *_position = Point{x, y};
    *_leftmostGrabPoint = _pendulum.leftmostGrabPoint(*_position);
    *_rightmostGrabPoint = _pendulum.rightmostGrabPoint(*_position);
    _boundingBox->x = x - _pendulum.maxSpanX() - BBOX_MARGIN;
    _boundingBox->y = y;
    // Uses the phase held now: with phase 0 the rope stands at -pi/4, its end ahead of the anchor.
    // The zero time step leaves the end piece's animation where it was.
    update(0, 0);
}

void Rope::update(double time, double deltaTime) {
    const double angle = _pendulum.angleAt(time, _phase);
    // Compares with the angle of the previous update, so it must run before _currAngle is
    // overwritten. A falling angle is the forward swing: 0.3 to 0.2 gives 1. An unchanged angle
    // counts as forward too.
    _da = _currAngle >= angle ? 1 : -1;
    _currAngle = angle;
    placeDisplayParts();
    chooseEndPieceClip();
    _animScheduler.advanceTime(deltaTime);
}

// The long segment starts one unit down the rope from the anchor; the end piece hangs at the end.
void Rope::placeDisplayParts() {
    const Point end = _pendulum.endAt(*_position, _currAngle);
    _longSegment->setPosition(_position->x - std::sin(_currAngle), _position->y + std::cos(_currAngle));
    _longSegment->setRotation(_currAngle);
    _shortSegment->setPosition(end.x, end.y);
    _shortSegment->setRotation(_currAngle);
}

// Near the bottom the clip chosen last stays, so the end piece turns over once per swing.
void Rope::chooseEndPieceClip() {
    const auto& shown = _shortSegment->activeClipId();
    // The limits are -pi/12 and pi/12. Swinging forward from pi/4, the left clip stays until the
    // angle drops below -pi/12; on the way back the right clip stays until it passes pi/12.
    // Testing the shown clip avoids setting it again on every update.
    if (_da > 0 && _currAngle < FLIP_SHORT_SEGMENT_ANGLE_RIGHT && shown != CLIP_ID_SWING_RIGHT)
        _shortSegment->setActiveClip(CLIP_ID_SWING_RIGHT);
    else if (_da < 0 && _currAngle > FLIP_SHORT_SEGMENT_ANGLE_LEFT && shown != CLIP_ID_SWING_LEFT)
        _shortSegment->setActiveClip(CLIP_ID_SWING_LEFT);
}

void Rope::addToContainer(platform::scene::DisplayObjectContainer& container) {
    container.addChild(_longSegment);
    container.addChild(_shortSegment);
}

void Rope::removeFromContainer(platform::scene::DisplayObjectContainer& container) {
    container.removeChild(_longSegment);
    container.removeChild(_shortSegment);
}

const Point& Rope::grabPoint() {
    *_grabPoint = _pendulum.endAt(*_position, _currAngle);
    return *_grabPoint;
}

void Rope::getGrabPointAtAngle(double mu, Point& out) const {
    // The sign turns round here: a positive mu lies ahead of the anchor, where the rope's own
    // angle is negative.
    out = _pendulum.endAt(*_position, -mu);
}

// The horizontal part points the way the rope swings; the vertical part does not turn with it.
const Point& Rope::getLinearVelocityAtGrabPoint() {
    const double speed = _pendulum.speedAt(_currAngle);
    *_linearVelocity = Point{speed * std::cos(_currAngle) * _da, speed * std::sin(_currAngle)};
    return *_linearVelocity;
}

void Rope::dispose() {
    // The loop goes over the members' addresses so that each one is nulled. The accessors
    // dereference these pointers, so the rope must not be used afterwards, though a second dispose
    // is harmless.
    for (Point** point : {&_position, &_linearVelocity, &_grabPoint, &_leftmostGrabPoint, &_rightmostGrabPoint})
        givePointBack(*point);
    if (_boundingBox) ObjectPoolManager::instance().returnObject(Game::POOL_RECTANGLE, _boundingBox);
    _boundingBox = nullptr;
    _longSegment = nullptr;
    _shortSegment = nullptr;
    _animScheduler.purge();
}

}   // namespace tidewhistle
