#include "tidewhistle/powerups/Magnet.h"
#include "PowerUpFixture.h"

#include "platform/scene/Rectangle.h"
#include "tidewhistle/gameplay/PositionUpdateData.h"

#include <gtest/gtest.h>

#include <functional>

using platform::scene::Rectangle;
using tidewhistle::Constants;
using tidewhistle::Magnet;

namespace {

// A magnet of 300 units and 10 s, beside a multiplier of factor 1.5.
class MagnetTest : public PowerUpFixture {
protected:
    void SetUp() override {
        PowerUpFixture::SetUp();
        load(table(1.5));
        magnet().activateUpgrade(1);
    }
    Magnet& magnet() { return kind<Magnet>(Constants::POWER_UP_MAGNET); }
    tidewhistle::PowerUp& multiplier() { return powerUp(Constants::POWER_UP_MULTIPLIER); }

    // The player at (x, y), as the run announces it.
    static void movePlayer(double x, double y) {
        tidewhistle::PositionUpdateData position{x, y, 0, 0, nullptr};
        gameplay().dispatchEventWith(Constants::EVENT_PLAYER_POSITION_CHANGED, &position);
    }
};

// The factor applies to the plain sums at the magnet's switch-on and stays when the multiplier goes off; picked up
// again while on, the magnet runs on its plain sums. The capture box is the square of twice the reach around the
// player.
TEST_F(MagnetTest, TheMultipliersFactorStretchesItsReachAndDurationUntilTheNextRecalculation) {
    struct Step {
        const char* what;
        std::function<void()> act;
        double range;
        int duration;
    };
    const Step steps[] = {
        {"the multiplier on", [this] { multiplier().setEnabled(true); }, 0, 0},
        {"the magnet on under it", [this] { magnet().setEnabled(true); }, 450, 15},
        {"the multiplier off", [this] { multiplier().setEnabled(false); }, 450, 15},
        {"the magnet picked up again", [this] { magnet().setEnabled(true); }, 300, 10},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(magnet().range(), step.range);
        EXPECT_EQ(magnet().duration(), step.duration);
        movePlayer(1000, 500);
        if (!magnet().enabled()) continue;
        EXPECT_EQ(magnet().effectBox(),
                  (Rectangle{1000 - step.range, 500 - step.range, 2 * step.range, 2 * step.range}));
    }
}

// Switched on 6 s into the magnet's run, the multiplier stretches it to 15 s: 9 s are left.
TEST_F(MagnetTest, AMultiplierSwitchedOnWhileItRunsStretchesTheRestOfItsRun) {
    magnet().setEnabled(true);
    run(6);
    multiplier().setEnabled(true);
    EXPECT_EQ(magnet().range(), 450);
    EXPECT_EQ(magnet().duration(), 15);
    run(8.9);
    EXPECT_TRUE(magnet().enabled());
    run(0.2);
    EXPECT_FALSE(magnet().enabled());
    EXPECT_EQ(magnet().range(), 300) << "the switch-off recalculates";
    multiplier().setEnabled(false);
    multiplier().setEnabled(true);
    EXPECT_EQ(magnet().range(), 300) << "off, it no longer listens";
}

// Off, the magnet takes nothing and its box stays where it was; without a current section it takes nothing either.
TEST_F(MagnetTest, ItFollowsThePlayerOnlyWhileOn) {
    magnet().setEnabled(true);
    movePlayer(100, 100);
    EXPECT_TRUE(magnet().pulledTokens().empty()) << "no section";
    magnet().setEnabled(false);
    movePlayer(5000, 5000);
    EXPECT_EQ(magnet().effectBox().x, 100 - 300);
}

}   // namespace
