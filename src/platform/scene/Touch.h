#pragma once
#include "platform/scene/Point.h"
#include "platform/scene/TouchPhase.h"

namespace platform::scene {

class DisplayObject;

// One touch point as the stage reports it: its phase, where it is and was in stage coordinates and the
// object it started on (for a hover, the object under it).
class Touch {
public:
    int id() const { return _id; }
    TouchPhase phase() const { return _phase; }
    double globalX() const { return _globalX; }
    double globalY() const { return _globalY; }
    double previousGlobalX() const { return _previousX; }
    double previousGlobalY() const { return _previousY; }
    DisplayObject* target() const { return _target; }

    Point getLocation(const DisplayObject& space) const;
    Point getPreviousLocation(const DisplayObject& space) const;
    Point getMovement(const DisplayObject& space) const;   // from the previous location, in that space

private:
    friend class Stage;

    int _id = 0;
    TouchPhase _phase = TouchPhase::HOVER;
    double _globalX = 0, _globalY = 0, _previousX = 0, _previousY = 0;
    DisplayObject* _target = nullptr;
};

}   // namespace platform::scene
