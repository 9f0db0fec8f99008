/*
 * Does the arithmetic of 2D affine transforms in place; scaling and rotating are appended, so they
 * act after whatever the matrix already does.
 */
#include "platform/scene/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {

void Matrix::concat(const Matrix& m) {
    // A copy is needed because the fields are overwritten while later lines still read the old
    // values.
    const Matrix s = *this;
    a = s.a * m.a + s.b * m.c;
    b = s.a * m.b + s.b * m.d;
    c = s.c * m.a + s.d * m.c;
    d = s.c * m.b + s.d * m.d;
    tx = s.tx * m.a + s.ty * m.c + m.tx;
    ty = s.tx * m.b + s.ty * m.d + m.ty;
}

void Matrix::invert() {
    const double det = a * d - b * c;
    if (det == 0) {
        identity();
        return;
    }
    const Matrix s = *this;
    a = s.d / det;
    b = -s.b / det;
    c = -s.c / det;
    d = s.a / det;
    // Undoes the translation in the inverted axes: with a = 2, d = 1 and tx = 10, the new tx is
    // -5, so x = 3 maps to 16 and back to 3.
    tx = (s.c * s.ty - s.d * s.tx) / det;
    ty = (s.b * s.tx - s.a * s.ty) / det;
}

void Matrix::scale(double sx, double sy) {
    a *= sx;
    c *= sx;
    // The translation is scaled too, as the scale applies after it: tx = 10 scaled by 2 becomes
    // 20.
    tx *= sx;
    b *= sy;
    d *= sy;
    ty *= sy;
}

void Matrix::rotate(double radians) {
    const double cosA = std::cos(radians);
    const double sinA = std::sin(radians);
    concat(Matrix{cosA, sinA, -sinA, cosA, 0, 0});
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
    const Point corners[4] = {transformPoint(r.x, r.y), transformPoint(r.right(), r.y), transformPoint(r.x, r.bottom()),
                              transformPoint(r.right(), r.bottom())};
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}   // namespace platform::scene
