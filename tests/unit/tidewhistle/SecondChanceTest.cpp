#include "tidewhistle/powerups/SecondChance.h"
#include "PowerUpFixture.h"

#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::SecondChance;

namespace {

// The second chance, and a layer with one picture in it where its use effect shows, on a scheduler of the test's.
class SecondChanceTest : public PowerUpFixture {
protected:
    void SetUp() override {
        PowerUpFixture::SetUp();
        layer.addChild(&picture);
    }
    SecondChance& secondChance() { return kind<SecondChance>(Constants::POWER_UP_SECOND_CHANCE); }
    static void fall() { gameplay().dispatchEventWith(Constants::EVENT_PLAYER_FALLING); }

    platform::scene::Sprite layer;
    platform::scene::Quad picture{10, 10};
    platform::scene::AnimationScheduler scheduler;
};

// While on, the fall after a missed rope uses it up: the run's jump on, then the switch-off. Off, a fall is none of
// its business.
TEST_F(SecondChanceTest, AFallWhileOnUsesItUp) {
    listenToSwitches();
    fall();
    secondChance().setEnabled(true);
    fall();
    EXPECT_FALSE(secondChance().enabled());
    fall();
    EXPECT_EQ(switches, (std::vector<std::string>{"EVENT_POWER_UP_ENABLED 3", "EVENT_POWER_UP_DISABLED 3"}));
}

// The use effect shows below everything in the layer at the player, grows to 4.3 times its size while fading out
// over half a second, and leaves; a second use while it shows starts it over at the new place.
TEST_F(SecondChanceTest, ItsUseEffectGrowsAndFadesAtThePlayerAndLeaves) {
    secondChance().fireSecondChanceUseEffect(GameplayManager::SECOND_CHANCE_SAVED_FROM_FALL, layer, 100, 200,
                                             scheduler);
    ASSERT_EQ(layer.numChildren(), 2);
    platform::scene::DisplayObject& effect = *layer.getChildAt(0);
    EXPECT_EQ(layer.getChildAt(1), &picture);
    EXPECT_EQ(effect.x(), 100);
    EXPECT_EQ(effect.y(), 200);
    EXPECT_EQ(effect.width(), 80);
    EXPECT_EQ(effect.alpha(), 0.99);
    scheduler.advanceTime(0.25);
    EXPECT_GT(effect.scaleX(), 1);
    EXPECT_LT(effect.alpha(), 0.99);

    secondChance().fireSecondChanceUseEffect(GameplayManager::SECOND_CHANCE_SAVED_FROM_HIT, layer, 300, 50, scheduler);
    EXPECT_EQ(layer.numChildren(), 2) << "one use effect";
    EXPECT_EQ(effect.x(), 300);
    EXPECT_EQ(effect.scaleX(), 1);
    scheduler.advanceTime(0.49);
    EXPECT_NEAR(effect.scaleX(), 4.3, 0.1);
    EXPECT_EQ(effect.parent(), &layer);
    scheduler.advanceTime(0.02);
    EXPECT_EQ(effect.parent(), nullptr);
    EXPECT_EQ(layer.numChildren(), 1);
    secondChance().cleanSecondChanceUseEffect(layer);   // not there: nothing
    EXPECT_EQ(layer.numChildren(), 1);
}

TEST_F(SecondChanceTest, ItsUseEffectLeavesWhenCleaned) {
    secondChance().fireSecondChanceUseEffect(GameplayManager::SECOND_CHANCE_SAVED_FROM_FALL, layer, 0, 0, scheduler);
    platform::scene::Sprite other;
    secondChance().cleanSecondChanceUseEffect(other);
    EXPECT_EQ(layer.numChildren(), 2) << "only from the layer it is in";
    secondChance().cleanSecondChanceUseEffect(layer);
    EXPECT_EQ(layer.getChildAt(0), &picture);
}

}   // namespace
