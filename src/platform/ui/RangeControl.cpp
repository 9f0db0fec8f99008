/*
 * Maps a value range onto the travel of a thumb and back. Touches become positions along one axis,
 * valueAtThumbPosition turns these into values, and setValue snaps and announces the result;
 * thumbPosition goes the other way. Both directions use thumbTravel and flip the ratio when
 * minimumAtEnd is true, so they must stay inverse to each other.
 */
#include "platform/ui/RangeControl.h"

#include "platform/scene/TouchEvent.h"
#include "platform/ui/UiEvent.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

using scene::TouchPhase;

RangeControl::RangeControl() {
    addEventListener(scene::Event::TOUCH, this, &RangeControl::onTouch);
}

void RangeControl::initialize() {
    addChild(&_thumb);
}

scene::DisplayObject* RangeControl::hitTestContent(scene::Point local) {
    return hitChildOrBox(local);
}

void RangeControl::setMinimum(double minimum) {
    change(_minimum, minimum, INVALIDATION_DATA);
    // Pulls the present value into the new range; CHANGE goes out only if that moves it.
    setValue(_value);
}

void RangeControl::setMaximum(double maximum) {
    change(_maximum, maximum, INVALIDATION_DATA);
    setValue(_value);
}

double RangeControl::snap(double value) const {
    // The range can be inverted while its two ends are set one after the other, and std::clamp
    // needs low <= high.
    const double high = std::max(_minimum, _maximum);
    value = std::clamp(value, _minimum, high);
    if (_step <= 0 || value == _minimum || value == high) return value;
    // With range 0 to 7 and step 4, 6.5 rounds to 8 and is cut back to 7.
    return std::min(_minimum + std::round((value - _minimum) / _step) * _step, high);
}

void RangeControl::setValue(double value) {
    const double snapped = snap(value);
    if (snapped == _value) return;
    _value = snapped;
    invalidate(INVALIDATION_DATA);
    dispatchEventWith(UiEvent::CHANGE);
}

void RangeControl::cancelTouch() {
    _dragging = false;
    _thumb.cancelTouch();
}

double RangeControl::ratio() const {
    const double range = _maximum - _minimum;
    const double r = range > 0 ? (_value - _minimum) / range : 0;
    return minimumAtEnd() ? 1 - r : r;
}

double RangeControl::thumbPosition() const {
    const Travel travel = thumbTravel();
    return travel.start + travel.length * ratio();
}

double RangeControl::valueAtThumbPosition(double position) const {
    const Travel travel = thumbTravel();
    double r = travel.length > 0 ? std::clamp((position - travel.start) / travel.length, 0.0, 1.0) : 0;
    if (minimumAtEnd()) r = 1 - r;
    return _minimum + r * (_maximum - _minimum);
}

void RangeControl::trackPressed(double finger) {
    // Taking off half the thumb's length puts its middle, not its leading edge, under the finger.
    const double touched = valueAtThumbPosition(finger - along(_thumb.width(), _thumb.height()) / 2);
    if (_page <= 0) {
        setValue(touched);
        return;
    }
    // From 20 with a page of 10, a touch at 50 gives 30 and one at 25 gives 25.
    setValue(touched > _value ? std::min(_value + _page, touched) : std::max(_value - _page, touched));
}

void RangeControl::onTouch(scene::Event& event) {
    const scene::Touch* touch = event.data<scene::TouchEvent>()->getTouch(this);
    if (!touch || !isEnabled()) return;
    const scene::Point location = touch->getLocation(*this);
    const double finger = along(location.x, location.y);
    switch (touch->phase()) {
    case TouchPhase::BEGAN:
        if (!event.data<scene::TouchEvent>()->interactsWith(&_thumb)) {
            trackPressed(finger);
            break;
        }
        _dragging = true;
        // Kept for the whole drag, so the thumb does not jump its edge to the finger on the first
        // move.
        _grabOffset = finger - along(_thumb.x(), _thumb.y());
        break;
    case TouchPhase::MOVED:
        if (_dragging) setValue(valueAtThumbPosition(finger - _grabOffset));
        break;
    case TouchPhase::ENDED: _dragging = false; break;
    default: break;
    }
}

}   // namespace platform::ui
