#pragma once
#include "platform/ui/Button.h"
#include "platform/ui/Component.h"
#include "platform/ui/Direction.h"

namespace platform::scene {
class Event;
class Touch;
}   // namespace platform::scene

namespace platform::ui {

// A value between a minimum and a maximum, shown by a thumb that travels along one axis; dragging the
// thumb sets the value. The value snaps to multiples of `step` from the minimum (0: no snapping), the
// ends themselves always reachable; a tap beside the thumb moves the value one `page` towards the finger,
// never past it (with no page, straight to the finger). Sliders and scroll bars build on it and say where
// the thumb may travel. Announces UiEvent::CHANGE.
class RangeControl : public Component {
public:
    RangeControl();

    double minimum() const { return _minimum; }
    void setMinimum(double minimum);
    double maximum() const { return _maximum; }
    void setMaximum(double maximum);
    double step() const { return _step; }
    void setStep(double step) { _step = step; }
    double page() const { return _page; }
    void setPage(double page) { change(_page, page, INVALIDATION_DATA); }
    double value() const { return _value; }
    void setValue(double value);   // clamped into the range and snapped

    Direction direction() const { return _direction; }
    void setDirection(Direction direction) { change(_direction, direction, INVALIDATION_LAYOUT); }

    Button& thumb() { return _thumb; }   // to skin it
    const Button& thumb() const { return _thumb; }

    bool isDraggingTouch() const override { return _dragging; }
    void cancelTouch() override;

protected:
    void initialize() override;
    // The whole box takes touches, so a thin track is easy to hit.
    scene::DisplayObject* hitTestContent(scene::Point local) override;

    // Where the thumb's leading edge may travel along the axis, in the control's space (valid after
    // the subclass measured itself in its commit).
    struct Travel {
        double start = 0;
        double length = 0;
    };
    virtual Travel thumbTravel() const = 0;
    // Whether the minimum sits at the far end (a vertical slider grows upwards).
    virtual bool minimumAtEnd() const { return false; }

    double along(double x, double y) const { return _direction == Direction::HORIZONTAL ? x : y; }
    // The thumb's leading edge for the present value.
    double thumbPosition() const;

private:
    double ratio() const;   // of the value in the range, 0 to 1 along the axis
    double valueAtThumbPosition(double position) const;
    double snap(double value) const;
    // A touch beside the thumb: one page towards the finger, never past it (no page: to the finger).
    void trackPressed(double finger);
    void onTouch(scene::Event& event);

    Button _thumb;
    double _minimum = 0;
    double _maximum = 1;
    double _step = 0;
    double _page = 0;
    double _value = 0;
    Direction _direction = Direction::HORIZONTAL;
    bool _dragging = false;
    double _grabOffset = 0;   // from the thumb's leading edge to the finger
};

}   // namespace platform::ui
