/*
 * Keeps the harness's transform and the visible world rectangle in step as zoom and target change.
 * A zoom alters the rectangle's size but not its origin, so the target must be set after the zoom
 * for the rectangle to be centred on it.
 */
#include "tidewhistle/gameplay/Camera.h"

namespace tidewhistle {

Camera::Camera() {
    _harness.setTouchable(false);
}

void Camera::init(double screenWidth, double screenHeight, double baseScale) {
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    _baseScaleX = _baseScaleY = _scaleX = _scaleY = baseScale;
    _worldRect.width = screenWidth;
    _worldRect.height = screenHeight;
    _halfScreenWidthWorld = screenWidth / 2;
    _halfScreenHeightWorld = screenHeight / 2;
    // Only the stored target is cleared; the harness's pivot and the rectangle's origin wait for
    // the target setters.
    _targetX = _targetY = 0;
}

void Camera::clear() {
    _harness.removeChildren();
}

void Camera::addControl(platform::scene::DisplayObject& control) {
    _harness.addChild(&control);
}

void Camera::setScaleX(double zoom) {
    _scaleX = _baseScaleX * zoom;
    _harness.setScaleX(_scaleX);
    _worldRect.width = _screenWidth / _scaleX;
    _halfScreenWidthWorld = _worldRect.width / 2;
}

void Camera::setScaleY(double zoom) {
    _scaleY = _baseScaleY * zoom;
    _harness.setScaleY(_scaleY);
    _worldRect.height = _screenHeight / _scaleY;
    _halfScreenHeightWorld = _worldRect.height / 2;
}

void Camera::setTargetX(double x) {
    _targetX = x;
    _harness.setPivotX(x);
    // With a half width of 284, a target at 1000 puts the left edge at 716.
    _worldRect.x = x - _halfScreenWidthWorld;
}

void Camera::setTargetY(double y) {
    _targetY = y;
    _harness.setPivotY(y);
    _worldRect.y = y - _halfScreenHeightWorld;
}

}   // namespace tidewhistle
