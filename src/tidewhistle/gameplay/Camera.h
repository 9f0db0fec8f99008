#pragma once
#include "platform/scene/Rectangle.h"
#include "platform/scene/Sprite.h"

namespace tidewhistle {

// The run's view of the world: a harness that holds the world layers and maps world units to screen pixels, so that
// the camera target is drawn at the harness's screen position, at the screen-fit scale times a zoom. It also keeps
// the visible world rectangle, against which the course shows, culls and drops what it placed.
class Camera final {
public:
    Camera();

    // The screen size in pixels and its fit factor; the harness keeps its scale until the next zoom.
    void init(double screenWidth, double screenHeight, double baseScale);
    void clear();   // every layer out of the harness
    void addControl(platform::scene::DisplayObject& control);

    platform::scene::Sprite& harness() { return _harness; }
    const platform::scene::Rectangle& rect() const { return _worldRect; }   // world units

    // Where on the screen, in pixels, the target is drawn.
    double x() const { return _harness.x(); }
    void setX(double x) { _harness.setX(x); }
    double y() const { return _harness.y(); }
    void setY(double y) { _harness.setY(y); }

    double baseScaleX() const { return _baseScaleX; }
    double baseScaleY() const { return _baseScaleY; }
    // The harness's scale is the base scale times the zoom; the visible size follows, its origin does not.
    double scaleX() const { return _scaleX; }
    void setScaleX(double zoom);
    double scaleY() const { return _scaleY; }
    void setScaleY(double zoom);

    // The world point drawn at the harness's screen position; setting it moves the visible rectangle's origin.
    double targetX() const { return _targetX; }
    void setTargetX(double x);
    double targetY() const { return _targetY; }
    void setTargetY(double y);

    double halfScreenWidthWorld() const { return _halfScreenWidthWorld; }
    double halfScreenHeightWorld() const { return _halfScreenHeightWorld; }

private:
    platform::scene::Sprite _harness;
    double _screenWidth = 0;
    double _screenHeight = 0;
    double _baseScaleX = 1;
    double _baseScaleY = 1;
    double _scaleX = 1;
    double _scaleY = 1;
    double _targetX = 0;
    double _targetY = 0;
    platform::scene::Rectangle _worldRect;
    double _halfScreenWidthWorld = 0;
    double _halfScreenHeightWorld = 0;
};

}   // namespace tidewhistle
