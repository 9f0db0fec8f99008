#include "tidewhistle/level/RopePendulum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tidewhistle::RopePendulum;

// An angle worked out by a caller can overshoot the amplitude by a rounding error; the end then stands still.
TEST(RopePendulumSpeed, IsZeroAtAndAHairBeyondTheExtremesAndTheMaximumAtTheBottom) {
    const RopePendulum pendulum(600);
    const double a = RopePendulum::AMPLITUDE;
    const double hair = a * (1 + 4e-16);
    struct Case {
        double angle, speed;
    };
    for (const Case c : {Case{a, 0}, Case{-a, 0}, Case{hair, 0}, Case{-hair, 0}, Case{0, 701.470318}}) {
        const double speed = pendulum.speedAt(c.angle);
        EXPECT_FALSE(std::isnan(speed)) << c.angle;
        EXPECT_NEAR(speed, c.speed, 1e-6) << c.angle;
    }
}

}   // namespace
