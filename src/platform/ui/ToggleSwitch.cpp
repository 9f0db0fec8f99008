/*
 * Turns touches into an on or off state and shows it by the thumb's place on a track. onTouch()
 * follows a press through to a tap or a drag, and commit() draws from what it recorded: the
 * dragged place while dragging, otherwise the end that belongs to the selection. A drag leaves the
 * selection alone until the release.
 */
#include "platform/ui/ToggleSwitch.h"

#include "platform/scene/TouchEvent.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/UiEvent.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

using scene::DisplayObject;
using scene::TouchPhase;

ToggleSwitch::ToggleSwitch() {
    _thumb.setTouchable(false);   // the whole switch takes the touch
    for (scene::TextField* field : {&_onField, &_offField}) field->setTouchable(false);
    addEventListener(scene::Event::TOUCH, this, &ToggleSwitch::onTouch);
}

void ToggleSwitch::initialize() {
    addChild(&_onField);
    addChild(&_offField);
    addChild(&_thumb);
}

void ToggleSwitch::setIsSelected(bool selected) {
    if (_selected == selected) return;
    _selected = selected;
    invalidate(INVALIDATION_SELECTED);
    dispatchEventWith(UiEvent::CHANGE);
}

void ToggleSwitch::setTrackSkin(const Skin& skin) {
    _track.set(SkinSet::Slot::UP, skin);   // takes the old track off
    if (DisplayObject* track = _track.look(SkinSet::Slot::UP).object) addChildAt(track, 0);
    invalidate(INVALIDATION_SKIN);
}

void ToggleSwitch::cancelTouch() {
    // Without _pressed, later moves and the end of this touch are ignored, so the selection stays
    // as it was.
    _pressed = _dragging = false;
    invalidate(INVALIDATION_STATE);
}

void ToggleSwitch::placeText(scene::TextField& field, const std::string& text, double left, double right) {
    _textFormat.applyTo(field);
    field.setText(text);
    // A thumb dragged fully over a text's side leaves it no width, so the field is hidden.
    field.setVisible(!text.empty() && right > left);
    field.setPosition(left, 0);
    field.setWidth(std::max(0.0, right - left));
    field.setHeight(actualHeight());
}

void ToggleSwitch::commit() {
    const SkinSet::Look& track = _track.look(SkinSet::Slot::UP);
    const auto [width, height] =
        resolveSize({std::max(track.width, 2 * _thumb.width()), std::max(track.height, _thumb.height())});
    setActualSize(width, height);
    if (DisplayObject* shown = track.object) {
        shown->setWidth(width);
        shown->setHeight(height);
        moveBoundsTo(*shown, *this, 0, 0);
    }
    const double thumbX = _dragging ? _dragThumbX : (_selected ? thumbTravel() : 0);
    _thumb.setPosition(thumbX, (height - _thumb.height()) / 2);
    placeText(_onField, _selected ? _onText : std::string(), 0, thumbX);
    placeText(_offField, _selected ? std::string() : _offText, thumbX + _thumb.width(), width);
}

void ToggleSwitch::onTouch(scene::Event& event) {
    const scene::Touch* touch = event.data<scene::TouchEvent>()->getTouch(this);
    if (!touch || !isEnabled()) return;
    const double finger = touch->getLocation(*this).x;
    switch (touch->phase()) {
    case TouchPhase::BEGAN:
        _pressed = true;
        _pressX = finger;
        break;
    case TouchPhase::MOVED:
        // Once a drag has begun the distance no longer counts, so returning near the start does
        // not make it a tap again.
        if (!_pressed || (!_dragging && std::abs(finger - _pressX) < DRAG_DISTANCE)) break;
        _dragging = true;
        // Measured from the thumb's resting end: while on, with a travel of 60, a move of -40 puts
        // it at 20.
        _dragThumbX = std::clamp((_selected ? thumbTravel() : 0) + finger - _pressX, 0.0, thumbTravel());
        invalidate(INVALIDATION_STATE);
        break;
    case TouchPhase::ENDED: {
        if (!_pressed) break;
        const bool dragged = _dragging;
        _pressed = _dragging = false;
        // Needed even if the selection does not change, since the thumb must still go back from
        // where it was dropped to its end.
        invalidate(INVALIDATION_STATE);
        // Dropped at 20 of 60 the switch turns off, and exactly half way also counts as off.
        setIsSelected(dragged ? _dragThumbX > thumbTravel() / 2 : !_selected);
        break;
    }
    default: break;
    }
}

}   // namespace platform::ui
