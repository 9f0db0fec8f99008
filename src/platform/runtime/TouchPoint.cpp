/*
 * Presses, moves and held releases go through touch(), which clamps the point and marks the frame
 * as touched. endOfInput() reads and clears that mark, so it has to follow the frame's input.
 */
#include "platform/runtime/TouchPoint.h"

#include <algorithm>

namespace platform::runtime {

void TouchPoint::setStageSize(int width, int height) {
    _width = static_cast<float>(width);
    _height = static_cast<float>(height);
}

TouchPoint::Touch TouchPoint::press(float x, float y) {
    _held = true;
    return touch(TouchPhase::Began, x, y);
}

TouchPoint::Touch TouchPoint::move(float x, float y) {
    return touch(_held ? TouchPhase::Moved : TouchPhase::Hover, x, y);
}

std::optional<TouchPoint::Touch> TouchPoint::release(float x, float y) {
    if (!_held) return std::nullopt;
    _held = false;
    return touch(TouchPhase::Ended, x, y);
}

std::optional<TouchPoint::Touch> TouchPoint::endOfInput() {
    bool still = _held && !_touchedThisFrame;
    // Cleared even when nothing is held, so that a mark never carries over into the next frame.
    _touchedThisFrame = false;
    if (!still) return std::nullopt;
    return Touch{TouchPhase::Stationary, _x, _y};
}

TouchPoint::Touch TouchPoint::touch(TouchPhase phase, float x, float y) {
    // Both edges count as on the stage: with a width of 480, 500 becomes 480.
    _x = std::clamp(x, 0.0f, _width);
    _y = std::clamp(y, 0.0f, _height);
    _touchedThisFrame = true;
    return {phase, _x, _y};
}

}   // namespace platform::runtime
