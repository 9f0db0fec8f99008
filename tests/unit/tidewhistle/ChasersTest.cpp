#include "tidewhistle/gameplay/Chasers.h"

#include <gtest/gtest.h>

using tidewhistle::Chasers;

namespace {

// The ray's height against the player's: within 100 either way is a hit, the edges included.
TEST(ChasersHitBand, HitsWithinAHundredOfTheRaysHeight) {
    struct Case {
        double playerY;
        bool hit;
    };
    const double rayY = 500;
    for (const Case c : {Case{500, true}, Case{600, true}, Case{400, true}, Case{600.01, false}, Case{399.99, false},
                         Case{505, true}, Case{1500, false}})
        EXPECT_EQ(Chasers::hits(rayY, c.playerY), c.hit) << c.playerY;
}

// A hit ray reaches the player; one whose left end is already past the player has no length at all.
TEST(ChasersRayLength, EndsAtAHitPlayerAndNeverGoesNegative) {
    struct Case {
        bool hit;
        double rayX, playerX, length;
    };
    for (const Case c : {Case{true, 130, 400, 270}, Case{true, 130, 130, 0}, Case{true, 600, 400, 0},
                         Case{false, 130, 400, 1200}, Case{false, 600, 400, 1200}})
        EXPECT_DOUBLE_EQ(Chasers::rayLength(c.hit, c.rayX, c.playerX), c.length)
            << c.hit << " " << c.rayX << " " << c.playerX;
}

}   // namespace
