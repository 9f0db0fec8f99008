#include "tidewhistle/powerups/Multiplier.h"
#include "PowerUpFixture.h"

#include "tidewhistle/powerups/Magnet.h"

#include <gtest/gtest.h>

#include <vector>

using tidewhistle::Constants;
using tidewhistle::Magnet;
using tidewhistle::Multiplier;

namespace {

using MultiplierTest = PowerUpFixture;

TEST_F(MultiplierTest, ItsBonusAndFactorAreTheSumsOverTheOwnedLevels) {
    struct Case {
        std::vector<int> owned;
        int coinBonus;
        double factor;
    };
    Multiplier& multiplier = kind<Multiplier>(Constants::POWER_UP_MULTIPLIER);
    for (const Case& c :
         {Case{{0}, 1, 2}, Case{{0, 1}, 2, 2.5}, Case{{0, 1, 2}, 2, 2.5}, Case{{1}, 1, 0.5}, Case{{}, 0, 0}}) {
        multiplier.erase();
        for (int level : c.owned) multiplier.activateUpgrade(level);
        EXPECT_EQ(multiplier.coinBonus(), c.coinBonus) << c.owned.size();
        EXPECT_DOUBLE_EQ(multiplier.multiplier(), c.factor) << c.owned.size();
    }
}

// Switched on under the multiplier (factor 2) the others run twice their plain durations, the magnet twice its
// reach; picked up again while on, the magnet and the second chance fall back to their plain sums and the boost,
// which starts over, takes the factor again. The multiplier's own duration is never stretched.
TEST_F(MultiplierTest, ItStretchesThePowerUpsSwitchedOnUnderIt) {
    struct Case {
        int id;
        int plain, stretched, pickedUpAgain;
    };
    powerUp(Constants::POWER_UP_MULTIPLIER).setEnabled(true);
    EXPECT_EQ(powerUp(Constants::POWER_UP_MULTIPLIER).duration(), 10);
    for (const Case& c : {Case{Constants::POWER_UP_MAGNET, 8, 16, 8}, Case{Constants::POWER_UP_BOOST, 10, 20, 20},
                          Case{Constants::POWER_UP_SECOND_CHANCE, 10, 20, 10}}) {
        SCOPED_TRACE(c.id);
        tidewhistle::PowerUp& other = powerUp(c.id);
        other.getSummary();   // recalculates the plain sums
        EXPECT_EQ(other.duration(), c.plain);
        other.setEnabled(true);
        EXPECT_EQ(other.duration(), c.stretched);
        other.setEnabled(true);
        EXPECT_EQ(other.duration(), c.pickedUpAgain);
    }
    EXPECT_EQ(kind<Magnet>(Constants::POWER_UP_MAGNET).range(), 300) << "the plain reach, picked up again";
}

}   // namespace
