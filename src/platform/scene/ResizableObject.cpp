/*
 * Stores an unscaled box and converts at the edges: the getters multiply by the scale's magnitude,
 * the setters divide by it. Each size change passes through setBoxSize, which triggers the
 * subclass's layout.
 */
#include "platform/scene/ResizableObject.h"

#include <cmath>

namespace platform::scene {

namespace {

// The box length that shows as `value` at this scale (the scale itself is left alone).
double unscaled(double value, double scale) {
    // A width of 100 at scale -2 needs a box of 50, as mirroring does not make a size negative. At
    // scale 0 the value is taken as it is.
    return scale != 0 ? value / std::abs(scale) : value;
}

}   // namespace

double ResizableObject::width() const {
    return _boxWidth * std::abs(scaleX());
}
double ResizableObject::height() const {
    return _boxHeight * std::abs(scaleY());
}

void ResizableObject::setWidth(double value) {
    setBoxSize(unscaled(value, scaleX()), _boxHeight);
}
void ResizableObject::setHeight(double value) {
    setBoxSize(_boxWidth, unscaled(value, scaleY()));
}

void ResizableObject::setBoxSize(double width, double height) {
    _boxWidth = width;
    _boxHeight = height;
    // Called after both fields are stored, so the layout sees the new size, and also when nothing
    // changed.
    boxResized();
}

Rectangle ResizableObject::getBounds(const DisplayObject* targetSpace) const {
    const Rectangle local{0, 0, _boxWidth, _boxHeight};
    if (targetSpace == this) return local;
    return getTransformationMatrix(targetSpace).transformBounds(local);
}

DisplayObject* ResizableObject::hitTestContent(Point local) {
    return Rectangle{0, 0, _boxWidth, _boxHeight}.contains(local) ? this : nullptr;
}

}   // namespace platform::scene
