#pragma once
#include "platform/scene/Point.h"

#include <numbers>

namespace tidewhistle {

// The closed-form swing of a rope of one length, a(t) = -A cos(w t + phase) with the amplitude A = pi/4: angle 0
// hangs straight down and is positive while the end is behind the anchor. Every result is a formula of the angle,
// without display or pool, so that a rope and the checks of the course data share one set of them.
class RopePendulum {
public:
    static constexpr double G = 1400;                           // gravity, units per second squared
    static constexpr double AMPLITUDE = std::numbers::pi / 4;   // A
    // The reference grab points reach as far as the end of a rope this much longer, at the amplitude.
    static constexpr double SPAN_EXTENSION = 200;

    explicit RopePendulum(int length);

    int length() const { return _length; }
    double w() const { return _w; }
    double period() const { return _period; }
    double maxSpanX() const { return _maxSpanX; }
    double maximumVelocity() const { return _vmax; }   // the end's speed at the bottom of the swing

    double angleAt(double time, double phase) const;
    // The phase that puts the rope at the angle -mu at that time, swinging back unless it is at an extreme.
    double phaseFor(double mu, double time) const;
    // The time the forward swing takes from the angle a1 to the angle a2.
    double timeBetweenAngles(double a1, double a2) const;
    // The game's rule for the angle that goes with a horizontal speed: 0 at vmax and above, A at 0.
    double angleAtVelocityX(double vx) const;
    // The end's speed at an angle: 0 at the extremes, vmax at the bottom.
    double speedAt(double angle) const;

    platform::scene::Point endAt(const platform::scene::Point& anchor, double angle) const;
    // The reference points of the jumps onto a rope: maxSpanX behind or ahead of the anchor, as high as the end
    // at either extreme.
    platform::scene::Point leftmostGrabPoint(const platform::scene::Point& anchor) const;
    platform::scene::Point rightmostGrabPoint(const platform::scene::Point& anchor) const;

private:
    // acos of a ratio that rounding may carry a hair beyond +-1.
    static double acosOfRatio(double ratio);

    int _length;
    double _w;
    double _1_w;
    double _period;
    double _maxSpanX;
    double _vmax;
};

}   // namespace tidewhistle
