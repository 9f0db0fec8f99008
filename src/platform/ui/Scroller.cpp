/*
 * Turns touches and frames into a scroll position and shows the content shifted back by it. For
 * one touch, onTouch runs press, beginDrag, dragTo and release in that order; frames advance a
 * clock that stamps position samples until release, then drive throwStep. Drags, throws, the
 * setters and the bar all move through scrollToPosition, which clamps and leaves placing the
 * content to commit. Drags and throws both end in finishScrolling, which also removes the frame
 * listener.
 */
#include "platform/ui/Scroller.h"

#include "platform/scene/EnterFrameEvent.h"
#include "platform/scene/TouchEvent.h"
#include "platform/ui/UiEvent.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

using scene::TouchPhase;

namespace {

// A throw loses this share of its speed per millisecond and ends below the slowest speed.
constexpr double DECELERATION_PER_MS = 0.998;
constexpr double SLOWEST_THROW = 20;   // units per second
// The throw takes the finger's speed over this last stretch of the drag.
constexpr double THROW_WINDOW = 0.1;   // seconds

}   // namespace

Scroller::Scroller() {
    addEventListener(scene::Event::TOUCH, this, &Scroller::onTouch);
}

Scroller::~Scroller() = default;

void Scroller::initialize() {
    // Index 0 keeps the content beneath a scroll bar that was added before this ran.
    addChildAt(&viewPort(), 0);
}

double Scroller::maxPosition(Axis axis) const {
    const double view = axis == X ? actualWidth() : actualHeight();
    const double content = axis == X ? _content.width : _content.height;
    // Content smaller than the view gives 0, not a negative range, so std::clamp in
    // scrollToPosition has valid bounds.
    return std::max(0.0, content - view);
}

double Scroller::maxHorizontalScrollPosition() const {
    validateForReading();
    return maxPosition(X);
}

double Scroller::maxVerticalScrollPosition() const {
    validateForReading();
    return maxPosition(Y);
}

bool Scroller::scrolls(Axis axis) const {
    const ScrollPolicy policy = axis == X ? _horizontalPolicy : _verticalPolicy;
    return policy == ScrollPolicy::ON || (policy == ScrollPolicy::AUTO && maxPosition(axis) > 0);
}

void Scroller::scrollToPosition(double horizontal, double vertical) {
    // The limits come from the measured content and the actual size, so both must be up to date
    // before clamping.
    validate();
    horizontal = std::clamp(horizontal, 0.0, maxPosition(X));
    vertical = std::clamp(vertical, 0.0, maxPosition(Y));
    if (horizontal == _position[X] && vertical == _position[Y]) return;
    _position[X] = horizontal;
    _position[Y] = vertical;
    invalidate(INVALIDATION_SCROLL);
    dispatchEventWith(UiEvent::SCROLL);
}

// Checks only the upper limit, since scrollToPosition never stores a negative position. It does
// not invalidate, because commit calls it just before placing the content.
void Scroller::clampPosition() {
    const double x = std::min(_position[X], maxPosition(X));
    const double y = std::min(_position[Y], maxPosition(Y));
    if (x == _position[X] && y == _position[Y]) return;
    _position[X] = x;
    _position[Y] = y;
    dispatchEventWith(UiEvent::SCROLL);
}

void Scroller::commit() {
    // Measuring, sizing and clamping must keep this order: maxPosition reads both the stored
    // content size and the actual size. An axis without an explicit size is passed as 0, meaning
    // unconstrained.
    _content = measureContent({explicitWidth().value_or(0), explicitHeight().value_or(0)});
    setActualSize(resolveSize(_content));
    clampPosition();   // the content may have shrunk
    viewPort().setPosition(-_position[X], -_position[Y]);
    viewChanged({_position[X], _position[Y], actualWidth(), actualHeight()});
    // The mask sits on the content, which is drawn after this commit (a mask of the scroller itself would
    // be applied before it), and travels with the scroll position to stay over the view.
    _clip.setPosition(_position[X], _position[Y]);
    // The quad measures 1 by 1, so its scale is its size.
    _clip.setScaleX(actualWidth());
    _clip.setScaleY(actualHeight());
    viewPort().setMask(_clipContent ? &_clip : nullptr);
    refreshScrollBar();
}

void Scroller::setVerticalScrollBarFactory(const ScrollBarFactory& factory) {
    _verticalBar = factory ? factory() : nullptr;
    if (_verticalBar) {
        _verticalBar->addEventListener(UiEvent::CHANGE, this, &Scroller::onScrollBarChange);
        addChild(_verticalBar.get());
    }
    invalidate(INVALIDATION_SKIN);
}

void Scroller::refreshScrollBar() {
    if (!_verticalBar) return;
    RangeControl& bar = *_verticalBar;
    // Setting the range or value can make the bar announce CHANGE; the flag keeps
    // onScrollBarChange from feeding a half-updated or snapped value back into the scroll
    // position.
    _updatingBar = true;
    bar.setMinimum(0);
    bar.setMaximum(maxPosition(Y));
    bar.setPage(actualHeight());
    bar.setValue(_position[Y]);
    _updatingBar = false;
    bar.setHeight(actualHeight());
    bar.setPosition(actualWidth() - bar.width(), 0);
    bar.setVisible(scrolls(Y));
    setChildIndex(&bar, numChildren() - 1);
}

void Scroller::onScrollBarChange(scene::Event&) {
    if (!_updatingBar) setVerticalScrollPosition(_verticalBar->value());
}

scene::DisplayObject* Scroller::hitTestContent(scene::Point local) {
    return hitChildOrBox(local);
}

void Scroller::stopScrolling() {
    // With this cleared, the rest of the touch is ignored: its moves do not drag and its end is no
    // tap.
    _touchDown = false;
    finishScrolling();
}

void Scroller::finishScrolling() {
    // Read before the flags are cleared, so a plain tap announces nothing, while listeners to
    // SCROLL_COMPLETE already find isScrolling() false.
    const bool wasScrolling = isScrolling();
    _dragging = _throwing = false;
    removeEventListener(scene::Event::ENTER_FRAME, this, &Scroller::onEnterFrame);
    if (wasScrolling) dispatchEventWith(UiEvent::SCROLL_COMPLETE);
}

// Counts only axes that scroll, so a sideways swipe over content that scrolls just vertically can
// still end as a tap.
bool Scroller::leftTapDistance(scene::Point finger) const {
    return (scrolls(X) && std::abs(finger.x - _dragStart.x) >= _minimumDragDistance) ||
           (scrolls(Y) && std::abs(finger.y - _dragStart.y) >= _minimumDragDistance);
}

// Looks from the touched object up to, but not including, this scroller. A slider or inner
// scroller that is already dragging keeps the touch.
bool Scroller::anotherControlDrags(const scene::Touch& touch) const {
    for (const scene::DisplayObject* o = touch.target(); o && o != this; o = o->parent())
        if (auto* control = dynamic_cast<const Component*>(o); control && control->isDraggingTouch()) return true;
    return false;
}

void Scroller::press(scene::Point finger) {
    finishScrolling();   // a touch catches a throw
    _touchDown = true;
    _dragStart = finger;
    _dragStartPosition[X] = _position[X];
    _dragStartPosition[Y] = _position[Y];
    _clock = 0;
    _sampleCount = 0;
    addSample();
    addEventListener(scene::Event::ENTER_FRAME, this, &Scroller::onEnterFrame);   // frames time the finger
}

void Scroller::beginDrag(const scene::Touch& touch, scene::Point finger) {
    _dragging = true;
    // The content follows the finger from where it left the tap distance: a slow drag starts without a
    // jump, a fast flick keeps the rest of its first move.
    for (Axis axis : {X, Y}) {
        double& start = axis == X ? _dragStart.x : _dragStart.y;
        const double moved = (axis == X ? finger.x : finger.y) - start;
        // With a distance of 10, a start at 100 and a first move to 125, the start becomes 110 and
        // the content moves by the remaining 15.
        start += std::clamp(moved, -_minimumDragDistance, _minimumDragDistance);
    }
    if (_cancelsControlTouches)
        for (scene::DisplayObject* o = touch.target(); o && o != this; o = o->parent())
            if (auto* control = dynamic_cast<Component*>(o)) control->cancelTouch();
    dispatchEventWith(UiEvent::SCROLL_START);
}

void Scroller::addSample() {
    // One sample per frame: later moves of the same frame replace the frame's sample.
    if (_sampleCount > 0 && _samples[_sampleCount - 1].time == _clock) --_sampleCount;
    if (_sampleCount == SAMPLES) {
        // When full, the oldest sample is rotated to the back, where the new one overwrites it.
        std::rotate(_samples.begin(), _samples.begin() + 1, _samples.end());
        --_sampleCount;
    }
    _samples[_sampleCount++] = {_clock, {_position[X], _position[Y]}};
}

void Scroller::dragTo(scene::Point finger) {
    // Content moves with the finger, so the position falls as the finger's coordinate grows. An
    // axis that does not scroll keeps its position.
    const double x = scrolls(X) ? _dragStartPosition[X] - (finger.x - _dragStart.x) : _position[X];
    const double y = scrolls(Y) ? _dragStartPosition[Y] - (finger.y - _dragStart.y) : _position[Y];
    scrollToPosition(x, y);
    addSample();
}

void Scroller::release() {
    addSample();   // the release itself: a finger that rested has no speed left
    const Sample& last = _samples[_sampleCount - 1];
    const Sample* first = &last;
    // Walks back to the oldest sample still inside the window. If the position went from 200 to
    // 215 in 0.05 seconds, the speed is 300; if only the release is inside, the span is 0 and so
    // is the speed.
    for (int i = _sampleCount - 1; i >= 0 && last.time - _samples[i].time <= THROW_WINDOW; --i) first = &_samples[i];
    const double span = last.time - first->time;
    for (int axis : {X, Y}) _velocity[axis] = span > 0 ? (last.position[axis] - first->position[axis]) / span : 0;
    if (std::abs(_velocity[X]) < SLOWEST_THROW && std::abs(_velocity[Y]) < SLOWEST_THROW) {
        finishScrolling();
        return;
    }
    _dragging = false;
    _throwing = true;
}

void Scroller::throwStep(double seconds) {
    scrollToPosition(_position[X] + _velocity[X] * seconds, _position[Y] + _velocity[Y] * seconds);
    // Raising the factor to the elapsed milliseconds makes the slowdown independent of frame rate:
    // after 0.1 seconds about 82% of the speed is left.
    const double decay = std::pow(DECELERATION_PER_MS, seconds * 1000);
    for (Axis axis : {X, Y}) {
        // Each axis stops on its own at an end, so a diagonal throw goes on along the other one.
        const bool atEnd = _position[axis] <= 0 || _position[axis] >= maxPosition(axis);
        _velocity[axis] = atEnd ? 0 : _velocity[axis] * decay;
    }
    if (std::abs(_velocity[X]) < SLOWEST_THROW && std::abs(_velocity[Y]) < SLOWEST_THROW) finishScrolling();
}

void Scroller::onEnterFrame(scene::Event& event) {
    // The same listener serves both phases: a throw uses the frame time to move, a held touch to
    // date its samples.
    const double seconds = event.data<scene::EnterFrameEvent>()->passedTime;
    if (_throwing)
        throwStep(seconds);
    else
        _clock += seconds;
}

void Scroller::onTouch(scene::Event& event) {
    const scene::Touch* touch = event.data<scene::TouchEvent>()->getTouch(this);
    if (!touch || !isEnabled()) return;
    const scene::Point finger = touch->getLocation(*this);
    switch (touch->phase()) {
    case TouchPhase::BEGAN: press(finger); break;
    case TouchPhase::MOVED:
        if (!_touchDown) break;
        if (!_dragging) {
            if (!leftTapDistance(finger) || anotherControlDrags(*touch)) break;
            beginDrag(*touch, finger);
        }
        dragTo(finger);
        break;
    case TouchPhase::ENDED:
        if (!_touchDown) break;
        _touchDown = false;
        if (_dragging) {
            release();
            break;
        }
        // Removes the frame listener that press added, before tapped runs the subclass's own
        // handling.
        finishScrolling();
        tapped(*touch);
        break;
    default: break;
    }
}

}   // namespace platform::ui
