/*
 * Works on rectangles by their edges, turning the result back into a position and size.
 */
#include "platform/scene/Rectangle.h"

#include <algorithm>

namespace platform::scene {

bool Rectangle::intersects(const Rectangle& other) const {
    // Strict comparisons: x spans 0 to 10 and 10 to 20 only touch, so they do not intersect.
    return !isEmpty() && !other.isEmpty() && x < other.right() && other.x < right() && y < other.bottom() &&
           other.y < bottom();
}

Rectangle Rectangle::intersection(const Rectangle& other) const {
    const double l = std::max(x, other.x);
    const double t = std::max(y, other.y);
    const double r = std::min(right(), other.right());
    const double b = std::min(bottom(), other.bottom());
    // Also catches empty operands, whose right or bottom edge is not past their left or top.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& other) const {
    // Otherwise an empty operand's position would stretch the result; if both are empty, other
    // returns unchanged.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    const double l = std::min(x, other.x);
    const double t = std::min(y, other.y);
    return {l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t};
}

}   // namespace platform::scene
