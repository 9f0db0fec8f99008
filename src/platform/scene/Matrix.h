#pragma once
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"

namespace platform::scene {

// A 2D affine transform (x' = a x + c y + tx, y' = b x + d y + ty), the form every display object's
// placement takes. `concat(m)` appends m, so A.concat(B) maps a point through A first, then through B.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void identity() { *this = Matrix{}; }
    void concat(const Matrix& m);
    void invert();   // a singular matrix becomes the identity
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy);
    void rotate(double radians);

    Point transformPoint(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transformPoint(Point p) const { return transformPoint(p.x, p.y); }
    Rectangle transformBounds(const Rectangle& r) const;   // axis-aligned bounds of the transformed corners

    bool operator==(const Matrix&) const = default;
};

}   // namespace platform::scene
