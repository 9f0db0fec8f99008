#pragma once
#include "platform/scene/Point.h"

namespace platform::scene {

// An axis-aligned rectangle (x, y at its top-left corner) used for bounds, regions and frames.
// Empty when width or height is not positive; a union ignores empty operands.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    bool contains(double px, double py) const { return px >= x && py >= y && px <= right() && py <= bottom(); }
    bool contains(Point p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& other) const;
    Rectangle intersection(const Rectangle& other) const;   // empty (0 x 0) when they do not meet
    Rectangle unionWith(const Rectangle& other) const;
    Point center() const { return {x + width / 2, y + height / 2}; }

    bool operator==(const Rectangle&) const = default;
};

}   // namespace platform::scene
