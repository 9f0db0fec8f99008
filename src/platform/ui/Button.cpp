/*
 * Builds a button from a skin, an icon and a label and turns touches into presses and toggles.
 * Setters store a value and mark it with invalidate(); commit() then picks the looks for the
 * state, measures the label, settles the size and places the parts. onTouch() drives _state and
 * _pressed, and a release inside leads to trigger(), which sends the events. _shownSkin and
 * _shownIcon point at the looks now on show and must stay in step with the children.
 */
#include "platform/ui/Button.h"

#include "platform/scene/TouchEvent.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/UiEvent.h"

#include <algorithm>

namespace platform::ui {

using scene::DisplayObject;
using scene::TouchPhase;

namespace {

// Box height for measuring a label: every line fits.
constexpr double UNBOUNDED = 1e6;

}   // namespace

Button::Button() {
    _labelField.setTouchable(false);
    addEventListener(scene::Event::TOUCH, this, &Button::onTouch);
}

DisplayObject* Button::currentSkin() const {
    // The shown pointers change only in a commit or when a look is replaced, so pending changes
    // have to be applied before one is handed out.
    validateForReading();
    return _shownSkin;
}

DisplayObject* Button::currentIcon() const {
    validateForReading();
    return _shownIcon;
}

const scene::TextField& Button::labelField() const {
    validateForReading();
    return _labelField;
}

void Button::setIsSelected(bool selected) {
    if (_selected == selected) return;
    _selected = selected;
    invalidate(INVALIDATION_SELECTED);
    dispatchEventWith(UiEvent::CHANGE);
}

void Button::setIsEnabled(bool enabled) {
    // onTouch() ignores touches while disabled, so a press left standing would not be cleared by
    // its release.
    if (!enabled) cancelTouch();
    Component::setIsEnabled(enabled);
}

void Button::cancelTouch() {
    _pressed = false;
    setState(ButtonState::UP);
}

void Button::initialize() {
    addChild(&_labelField);
}

void Button::setLook(SkinSet& set, SkinSet::Slot slot, const Skin& look) {
    // The look that goes may be the one on show; forget it before the set lets it go.
    DisplayObject* old = set.look(slot).object;
    if (old == _shownSkin) _shownSkin = nullptr;
    if (old == _shownIcon) _shownIcon = nullptr;
    set.set(slot, look);
    invalidate(INVALIDATION_SKIN);
}

// shown refers to _shownSkin or _shownIcon itself. The parent test leaves alone a look that has
// meanwhile moved to another container.
void Button::showLook(DisplayObject*& shown, DisplayObject* next, int index) {
    if (shown == next) return;
    if (shown && shown->parent() == this) removeChild(shown);
    shown = next;
    if (next) addChildAt(next, index);
}

void Button::refreshLooks() {
    const ButtonState state = currentState();
    showLook(_shownSkin, _skins.forState(state, _selected).object, 0);
    // The indexes keep the order skin, icon, label from back to front; without a skin the icon
    // takes 0.
    showLook(_shownIcon, _icons.forState(state, _selected).object, _shownSkin ? 1 : 0);
    if (_shownIcon) _shownIcon->setTouchable(false);
}

void Button::refreshLabel() {
    _labelFormat.applyTo(_labelField);
    _labelField.setText(_label);
    _labelField.setVisible(!_label.empty());
}

// Lays the text out in a very tall box, then shrinks the box to it. Left alignment matters because
// right() includes the space before the text: 100 wide and centred in a box of 1000000, it would
// end near 500050.
Size Button::measureLabel(double maxWidth) {
    if (_label.empty()) return {};
    _labelField.setHAlign(scene::HAlign::LEFT);
    _labelField.setVAlign(scene::VAlign::TOP);
    _labelField.setWidth(maxWidth);
    _labelField.setHeight(UNBOUNDED);
    const scene::Rectangle text = _labelField.textBounds();
    // The box keeps whole lines, or the field would drop a line whose glyphs end above the line height.
    const Size size = text.isEmpty() ? Size{} : Size{text.right(), std::max(text.bottom(), _labelField.textHeight())};
    _labelField.setWidth(size.width);
    _labelField.setHeight(size.height);
    _labelField.setHAlign(_horizontalAlign);
    return size;
}

// An icon of 20 by 20, a gap of 5 and a label of 60 by 16 give 85 by 20 side by side and 60 by 41
// stacked. The gap drops out when either part has no width.
Size Button::contentSize(Size icon, Size label) const {
    const double gap = icon.width > 0 && label.width > 0 ? _gap : 0;
    const bool stacked = _iconPosition == IconPosition::TOP || _iconPosition == IconPosition::BOTTOM;
    if (stacked) return {std::max(icon.width, label.width), icon.height + gap + label.height};
    return {icon.width + gap + label.width, std::max(icon.height, label.height)};
}

void Button::commit() {
    refreshLooks();
    refreshLabel();
    const Size icon = _shownIcon ? Size{_shownIcon->width(), _shownIcon->height()} : Size{};
    Size label = measureLabel(UNBOUNDED);
    const SkinSet::Look& skin = _skins.forState(currentState(), _selected);
    Size content = contentSize(icon, label);
    // The skin's size is read from the set, because _shownSkin is stretched below and its present
    // width would feed the last result back in.
    const auto [width, height] = resolveSize({std::max(skin.width, content.width + _padding.horizontal()),
                                              std::max(skin.height, content.height + _padding.vertical())});
    const bool beside = _iconPosition == IconPosition::LEFT || _iconPosition == IconPosition::RIGHT;
    const double labelRoom = width - _padding.horizontal() - (beside && icon.width > 0 ? icon.width + _gap : 0);
    // A fixed width of 100 with paddings of 10, an icon of 20 and a gap of 5 leaves 55, so a label
    // 60 wide is measured again within 55.
    if (explicitWidth() && label.width > labelRoom) label = measureLabel(std::max(labelRoom, 0.0));
    if (_shownSkin) {
        _shownSkin->setWidth(width);
        _shownSkin->setHeight(height);
        moveBoundsTo(*_shownSkin, *this, 0, 0);
    }
    // layoutContent() reads the actual size, so it must be set first.
    setActualSize(width, height);
    layoutContent(icon, label);
}

void Button::layoutContent(Size icon, Size label) {
    const Size content = contentSize(icon, label);
    const double h = alignFraction(_horizontalAlign);
    const double v = alignFraction(_verticalAlign);
    // With a width of 100, paddings of 10 and content 60 wide, 20 is left over, which puts left at
    // 10, 20 or 30 for left, centre and right.
    const double left = _padding.left + (actualWidth() - _padding.horizontal() - content.width) * h;
    const double top = _padding.top + (actualHeight() - _padding.vertical() - content.height) * v;
    const double gap = icon.width > 0 && label.width > 0 ? _gap : 0;
    Size iconAt{}, labelAt{};   // offsets inside the content box
    switch (_iconPosition) {
    case IconPosition::LEFT:
        labelAt = {icon.width + gap, (content.height - label.height) * v};
        iconAt = {0, (content.height - icon.height) * v};
        break;
    case IconPosition::RIGHT:
        labelAt = {0, (content.height - label.height) * v};
        iconAt = {label.width + gap, (content.height - icon.height) * v};
        break;
    case IconPosition::TOP:
        iconAt = {(content.width - icon.width) * h, 0};
        labelAt = {(content.width - label.width) * h, icon.height + gap};
        break;
    case IconPosition::BOTTOM:
        labelAt = {(content.width - label.width) * h, 0};
        iconAt = {(content.width - icon.width) * h, label.height + gap};
        break;
    }
    if (_shownIcon) moveBoundsTo(*_shownIcon, *this, left + iconAt.width, top + iconAt.height);
    _labelField.setPosition(left + labelAt.width, top + labelAt.height);
}

// The button itself is the target, not its skin, icon or label. A pending commit is applied first,
// as it may change the size.
DisplayObject* Button::hitTestContent(scene::Point local) {
    validate();
    return hitArea().contains(local) ? this : nullptr;
}

bool Button::isInside(const scene::Touch& touch) const {
    return hitArea().contains(touch.getLocation(*this));
}

void Button::setState(ButtonState state) {
    if (_state == state) return;
    _state = state;
    invalidate(INVALIDATION_STATE);
}

void Button::trigger() {
    // The selection flips first, so CHANGE comes before TRIGGERED and listeners of the latter see
    // the new value.
    if (_toggle) setIsSelected(!_selected);
    dispatchEventWith(UiEvent::TRIGGERED);
}

void Button::onTouch(scene::Event& event) {
    const scene::Touch* touch = event.data<scene::TouchEvent>()->getTouch(this);
    if (!touch) {   // the pointer went to another object
        if (_state == ButtonState::HOVER) setState(ButtonState::UP);
        return;
    }
    if (!isEnabled()) return;
    switch (touch->phase()) {
    case TouchPhase::BEGAN:
        _pressed = true;
        setState(ButtonState::DOWN);
        break;
    case TouchPhase::MOVED:
    case TouchPhase::STATIONARY:
        // Dragging out shows UP but keeps _pressed, so sliding back in shows DOWN again and a
        // release there still triggers.
        if (_pressed) setState(isInside(*touch) ? ButtonState::DOWN : ButtonState::UP);
        break;
    case TouchPhase::ENDED: {
        // A release counts only if its press began here and was not cancelled since.
        if (!_pressed) break;
        _pressed = false;
        const bool inside = isInside(*touch);
        setState(ButtonState::UP);
        if (inside) trigger();   // last: a listener may destroy the button
        break;
    }
    case TouchPhase::HOVER:
        if (!_pressed) setState(isInside(*touch) ? ButtonState::HOVER : ButtonState::UP);
        break;
    }
}

}   // namespace platform::ui
