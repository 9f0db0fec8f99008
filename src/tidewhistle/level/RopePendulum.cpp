/*
 * Works out a rope's swing from its length: the constructor derives the constants, and the methods
 * convert between time, phase, angle, speed and position without changing any state.
 */
#include "tidewhistle/level/RopePendulum.h"

#include <algorithm>
#include <cmath>

namespace tidewhistle {

using platform::scene::Point;

// Each constant builds on those declared before it, and the length must be above 0. A length of
// 350 gives w = 2 and a period of pi.
RopePendulum::RopePendulum(int length)
    : _length(length), _w(std::sqrt(G / length)), _1_w(1 / _w), _period(2 * std::numbers::pi * _1_w),
      _maxSpanX(std::cos(AMPLITUDE) * (length + SPAN_EXTENSION)),
      _vmax(std::sqrt(2 * G * length * (1 - std::cos(AMPLITUDE)))) {}

double RopePendulum::angleAt(double time, double phase) const {
    return -AMPLITUDE * std::cos(_w * time + phase);
}

double RopePendulum::phaseFor(double mu, double time) const {
    // acos lies in 0 to pi, where the angle is growing, hence the back swing. For mu = 0 at time 0
    // the phase is pi/2.
    return acosOfRatio(mu / AMPLITUDE) - _w * time;
}

double RopePendulum::timeBetweenAngles(double a1, double a2) const {
    return (acosOfRatio(a2 / AMPLITUDE) - acosOfRatio(a1 / AMPLITUDE)) * _1_w;
}

double RopePendulum::angleAtVelocityX(double vx) const {
    // Half of vmax gives pi/6. Only the upper end is capped: a negative speed would give an angle
    // above A.
    const double v = std::min(vx, _vmax);
    return 2 * AMPLITUDE * acosOfRatio(v / _vmax) / std::numbers::pi;
}

// The cosine difference is never negative for |angle| <= A, but an angle read off the swing can overshoot A by
// a rounding error; the square root then takes 0.
double RopePendulum::speedAt(double angle) const {
    const double cosineDifference = std::max(0.0, std::cos(angle) - std::cos(AMPLITUDE));
    return std::sqrt(2 * G * _length * cosineDifference);
}

Point RopePendulum::endAt(const Point& anchor, double angle) const {
    return {anchor.x - _length * std::sin(angle), anchor.y + _length * std::cos(angle)};
}

Point RopePendulum::leftmostGrabPoint(const Point& anchor) const {
    // sin(A + pi/2) equals cos(A), the height factor of an extreme.
    return {anchor.x - _maxSpanX, anchor.y + _length * std::sin(AMPLITUDE + std::numbers::pi / 2)};
}

Point RopePendulum::rightmostGrabPoint(const Point& anchor) const {
    const Point leftmost = leftmostGrabPoint(anchor);
    return {anchor.x + _maxSpanX, leftmost.y};
}

double RopePendulum::acosOfRatio(double ratio) {
    return std::acos(std::clamp(ratio, -1.0, 1.0));
}

}   // namespace tidewhistle
