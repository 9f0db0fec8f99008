/*
 * Size reads, bounds, hit tests and drawing all pass through validate before they use the
 * component, so property setters only have to raise bits in _invalid. A validation moves those
 * bits to _committing, where isInvalid reads them, and runs commit, which ends by storing the
 * actual size. Sizes are stored in the component's own units and multiplied by the absolute scale
 * when read.
 */
#include "platform/ui/Component.h"

#include "platform/ui/UiEvent.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

using scene::DisplayObject;

void Component::invalidate(std::uint32_t flags) {
    _invalid |= flags;
}

void Component::ensureInitialized() {
    if (_initialized || _disposed) return;
    // Set before the call, so an initialize that reads a size, and thereby validates, does not
    // start the set-up again.
    _initialized = true;
    initialize();
}

void Component::validate() {
    // A commit may read its own width or bounds, which validate again. The _validating test makes
    // that nested call return at once, and the reader gets the size recorded so far.
    if (_disposed || _validating) return;
    ensureInitialized();
    _validating = true;
    // Flags raised while a commit runs are left for the next pass.
    for (int pass = 0; pass < MAX_COMMIT_PASSES && _invalid != 0; ++pass) {
        // If commits still raise flags after the last allowed pass, those flags stay in _invalid
        // and wait for the next validation instead of looping forever.
        _committing = _invalid;
        _invalid = 0;
        commit();
    }
    _committing = 0;
    _validating = false;
}

void Component::setIsEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    invalidate(INVALIDATION_STATE);
}

double Component::width() const {
    validateForReading();
    return _actualWidth * std::abs(scaleX());
}

double Component::height() const {
    validateForReading();
    return _actualHeight * std::abs(scaleY());
}

void Component::setWidth(double value) {
    // With a scale of -2 a value of 100 is stored as 50, and width() returns 50 * 2 = 100. A scale
    // of zero cannot be divided out, so the value is then stored as given.
    const double local = scaleX() != 0 ? value / std::abs(scaleX()) : value;
    if (_explicitWidth == local) return;
    _explicitWidth = local;
    invalidate(INVALIDATION_SIZE);
}

void Component::setHeight(double value) {
    const double local = scaleY() != 0 ? value / std::abs(scaleY()) : value;
    if (_explicitHeight == local) return;
    _explicitHeight = local;
    invalidate(INVALIDATION_SIZE);
}

void Component::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

void Component::clearExplicitSize() {
    if (!_explicitWidth && !_explicitHeight) return;
    _explicitWidth.reset();
    _explicitHeight.reset();
    invalidate(INVALIDATION_SIZE);
}

Size Component::measureChildren() const {
    Size extent;
    for (const DisplayObject* child : children()) {
        const scene::Rectangle bounds = child->getBounds(this);
        extent.width = std::max(extent.width, bounds.right());
        extent.height = std::max(extent.height, bounds.bottom());
    }
    return extent;
}

Size Component::resolveSize(Size measured) const {
    // An explicit size wins even below the minimum: explicit 30 with a minimum of 50 gives 30,
    // while a measured 30 gives 50.
    return {_explicitWidth.value_or(std::max(measured.width, _minWidth)),
            _explicitHeight.value_or(std::max(measured.height, _minHeight))};
}

scene::Rectangle Component::hitArea() const {
    // The extra room is split evenly, so the origin can be negative: a width of 20 with a minimum
    // of 44 gives x = -12 and covers -12 to 32.
    const double w = std::max(_actualWidth, _minTouchWidth);
    const double h = std::max(_actualHeight, _minTouchHeight);
    return {(_actualWidth - w) / 2, (_actualHeight - h) / 2, w, h};
}

void Component::setActualSize(double width, double height) {
    if (width == _actualWidth && height == _actualHeight) return;
    _actualWidth = width;
    _actualHeight = height;
    // Dispatched after both fields are stored, so a listener that reads the size during the commit
    // gets the new one.
    dispatchEventWith(UiEvent::RESIZE);
}

scene::Rectangle Component::getBounds(const scene::DisplayObject* targetSpace) const {
    validateForReading();
    const scene::Rectangle local{0, 0, _actualWidth, _actualHeight};
    if (targetSpace == this) return local;
    return getTransformationMatrix(targetSpace).transformBounds(local);
}

void Component::dispose() {
    if (_disposed) return;
    _disposed = true;
    Sprite::dispose();
}

void Component::draw(scene::Painter& painter, const scene::RenderState& state) {
    // The commit may add, move or swap children, so it has to finish before the base class walks
    // them.
    validate();
    Sprite::draw(painter, state);
}

scene::DisplayObject* Component::hitTestContent(scene::Point local) {
    validate();
    return Sprite::hitTestContent(local);
}

scene::DisplayObject* Component::hitChildOrBox(scene::Point local) {
    // The qualified call bypasses virtual dispatch. An override of hitTestContent that calls this
    // helper would otherwise recurse into itself.
    if (scene::DisplayObject* hit = Component::hitTestContent(local)) return hit;
    return hitArea().contains(local) ? this : nullptr;
}

}   // namespace platform::ui
