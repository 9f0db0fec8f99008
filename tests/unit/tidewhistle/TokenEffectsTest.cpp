/*
 * Exercises TokenEffects, which shows coin and power-up flashes, hazard auras and power-up looks
 * on one layer, lets parrots fly on another and makes goldfish leap. The flashes run on the scaled
 * scheduler and the parrots on the unscaled one, so the tests advance the two separately to tell
 * which clock drives what. Goldfish are moved by processGoldfish() with a step of its own. Flashes
 * come from pools of fixed size, and several tests watch stderr to see that a clean-up followed by
 * a late ending or disposal reports nothing.
 */
#include "TestAtlasLibrary.h"
#include "TokenFixture.h"

#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Transitions.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/gameplay/EffectFactory.h"
#include "tidewhistle/gameplay/TokenEffects.h"
#include "tidewhistle/tokens/Goldfish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using platform::scene::AnimationScheduler;
using platform::scene::DisplayObject;
using platform::scene::Image;
using platform::scene::Sprite;
using platform::scene::Transitions;
using tidewhistle::Constants;
using tidewhistle::Goldfish;
using tidewhistle::Token;
using tidewhistle::TokenEffects;

// The run's effects on two bare layers and two schedulers that the test advances by hand: the effects' art and
// a two-frame parrot clip in atlas2, tokens made by hand where the test places them.
class TokenEffectsTest : public TokenFixture {
protected:
    void SetUp() override {
        // The three coin textures differ in size so that a flash's width tells which one it uses.
        library.add("atlas2", {{"coin_collision_effect", 40, 40},
                               {"coin_collision_effect_2", 42, 42},
                               {"coin_collision_effect_3", 44, 44},
                               {"hazard_aura", 60, 60},
                               {"clip_parrot_fly_01", 80, 60},
                               {"clip_parrot_fly_02", 80, 60}});
        // The library is loaded before the factories are set up, since the parrot clip finds its
        // atlas through GameAtlases::atlas and its frames by the prefix.
        library.load();
        const tidewhistle::ClipFactory::Data parrot = {{"id", "CLIP_PARROT_FLY"},
                                                       {"atlas", "atlas2"},
                                                       {"textures-prefix", "clip_parrot_fly_"},
                                                       {"fps", 8},
                                                       {"loop", 1}};
        tidewhistle::ClipFactory::instance().load(
            {{"clips", {{"clip", tidewhistle::ClipFactory::Data::array({parrot})}}}}, &tidewhistle::GameAtlases::atlas);
        tidewhistle::EffectFactory::instance().init();
        effects.init(effectsLayer, actionLayer, unscaled, scaled);
    }

    Token& tokenAt(double x, double y, int id = Constants::TOKEN_COIN_GOLD, int type = Constants::TOKEN_TYPE_COIN) {
        Token& token = makeToken(30, 30, id, type);
        token.setX(x);
        token.setY(y);
        return token;
    }

    DisplayObject& effectAt(int index) { return *effectsLayer.getChildAt(index); }

    TestAtlasLibrary library;
    Sprite effectsLayer;
    Sprite actionLayer;
    AnimationScheduler unscaled;
    AnimationScheduler scaled;
    // Declared last and so destroyed first, while the layers and schedulers handed to init() still
    // exist.
    TokenEffects effects;
};

TEST_F(TokenEffectsTest, PickupsBeyondTheSlotsInFlightShowNoFlashUntilASlotIsFree) {
    struct Case {
        const char* what;
        std::function<void(TokenEffects&, const Token&)> pickUp;
        int slots;
        double lasts;   // seconds from the pickup until the flash is gone
    };
    const Case cases[] = {
        {"coins", [](TokenEffects& e, const Token& t) { e.createCoinEffect(t, TokenEffects::COIN_EFFECT_DELAY); },
         TokenEffects::COIN_COLLISION_EFFECTS_POOL_SIZE, 2.5},
        {"power-ups", [](TokenEffects& e, const Token& t) { e.createPowerUpEffect(t); },
         TokenEffects::POWER_UP_COLLISION_EFFECTS_POOL_SIZE, 2},
    };
    const Token& token = tokenAt(300, 400);
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        // Runs one time more than there are slots. The short advances start the flashes at
        // different moments while keeping the first one in flight until the last request.
        for (int i = 0; i <= c.slots; ++i) {
            c.pickUp(effects, token);
            scaled.advanceTime(0.1);
        }
        EXPECT_EQ(effectsLayer.numChildren(), c.slots) << c.what << ": one more than the slots shows none";
        // The newest flash has the longest still to go, so advancing by a whole duration ends them
        // all. For coins that is the 0.5 s delay plus 2 s of flight.
        scaled.advanceTime(c.lasts);
        EXPECT_EQ(effectsLayer.numChildren(), 0) << c.what << ": every flash has gone";
        c.pickUp(effects, token);
        EXPECT_EQ(effectsLayer.numChildren(), 1) << c.what << ": the slots are free again";
        scaled.advanceTime(c.lasts);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    }
}

TEST_F(TokenEffectsTest, ACoinsFlashWaitsOutItsDelayOnTheScaledClockThenFliesOffAndAPowerUpsGrows) {
    const Token& token = tokenAt(300, 400);
    effects.createCoinEffect(token, TokenEffects::COIN_EFFECT_DELAY / 2);   // at the level speed 2
    ASSERT_EQ(effectsLayer.numChildren(), 1);
    DisplayObject& flash = effectAt(0);
    EXPECT_FALSE(flash.touchable());
    EXPECT_EQ(flash.blendMode(), platform::scene::BlendMode::ADD);
    EXPECT_DOUBLE_EQ(flash.alpha(), 0.99);
    unscaled.advanceTime(1);   // the gameplay clock does not drive it
    // Just short of the 0.25 s delay, so the flash still has its starting place and scale.
    scaled.advanceTime(0.24);
    EXPECT_DOUBLE_EQ(flash.x(), 300);
    EXPECT_DOUBLE_EQ(flash.y(), 400);
    EXPECT_DOUBLE_EQ(flash.scaleX(), 1.5);
    // 0.24 + 1.01 = 1.25 s, which is the 0.25 s delay and 1 s of the flight. The easing is applied
    // to the 0.5 of the way covered, and the values below follow the eased share rather than the
    // plain half.
    scaled.advanceTime(1.01);   // half of its 2 s under way
    const double eased = Transitions::easeOut(0.5);
    EXPECT_NEAR(flash.x(), 300 + 800 * eased, 1e-6);
    EXPECT_NEAR(flash.y(), 400 - 600 * eased, 1e-6);
    EXPECT_NEAR(flash.scaleY(), 1.5 + (0.7 - 1.5) * eased, 1e-6);
    EXPECT_NEAR(flash.rotation(), -3.14159 * 0.25 * eased, 1e-6);
    // Only the vertical scale shrinks during a coin's flight.
    EXPECT_DOUBLE_EQ(flash.scaleX(), 1.5);
    // The total of 2.26 s is just past the end at 2.25 s.
    scaled.advanceTime(1.01);
    EXPECT_EQ(effectsLayer.numChildren(), 0);

    effects.createPowerUpEffect(token);
    DisplayObject& grows = effectAt(0);
    // A power-up's flash has no delay: 1 s is half of its 2 s, on the way from scale 1.5 to 5 in
    // both directions.
    scaled.advanceTime(1);
    EXPECT_NEAR(grows.scaleX(), 1.5 + 3.5 * eased, 1e-6);
    EXPECT_NEAR(grows.scaleY(), 1.5 + 3.5 * eased, 1e-6);
    EXPECT_DOUBLE_EQ(grows.x(), 300);
}

TEST_F(TokenEffectsTest, EachCoinKindFlashesWithItsOwnTexture) {
    struct Case {
        int tokenId;
        double width;
    };
    for (const Case c : {Case{Constants::TOKEN_COIN_GOLD, 40}, Case{Constants::TOKEN_COIN_BLACK_PEARL, 40},
                         Case{Constants::TOKEN_COIN_TOPAZ, 42}, Case{Constants::TOKEN_COIN_RUBY, 44},
                         Case{Constants::TOKEN_COIN_GOLDFISH, 44}, Case{Constants::TOKEN_COIN_PARROT, 44}}) {
        effects.createCoinEffect(tokenAt(0, 0, c.tokenId), 0);
        // The scheduler is not advanced here, so no flash ends and the newest is the last child.
        // Its width is the texture's times the starting scale, for example 1.5 * 42 = 63 for the
        // topaz.
        EXPECT_DOUBLE_EQ(effectAt(effectsLayer.numChildren() - 1).width(), 1.5 * c.width) << "token " << c.tokenId;
    }
}

TEST_F(TokenEffectsTest, AParrotFliesOffOnTheGameplayClockAndAResetDuringItsFlightReturnsItAtOnce) {
    const Token& token = tokenAt(100, 200, Constants::TOKEN_COIN_PARROT);
    testing::internal::CaptureStderr();
    effects.releaseParrot(token);
    ASSERT_EQ(actionLayer.numChildren(), 1);
    auto& parrot = dynamic_cast<platform::scene::MovieClip&>(*actionLayer.getChildAt(0));
    EXPECT_FALSE(parrot.touchable());
    EXPECT_EQ(parrot.currentFrame(), 0);
    scaled.advanceTime(1);   // the level speed does not drive it
    // Half of the 2.5 s flight. The path is even, without easing: x has covered 950 of the 1900
    // from 100 to 2000.
    unscaled.advanceTime(1.25);
    EXPECT_NEAR(parrot.x(), 100 + 950, 1e-6);
    EXPECT_NEAR(parrot.y(), 200 - 400, 1e-6);
    EXPECT_TRUE(unscaled.contains(&parrot));
    unscaled.advanceTime(1.25);
    // The clip is read after it has left the layer, so landing must not destroy it.
    EXPECT_NEAR(parrot.x(), 2000, 1e-6);
    EXPECT_EQ(actionLayer.numChildren(), 0) << "landed";
    EXPECT_FALSE(unscaled.contains(&parrot));

    effects.releaseParrot(token);
    effects.releaseParrot(token);
    unscaled.advanceTime(1);
    effects.cleanParrots();
    EXPECT_EQ(actionLayer.numChildren(), 0) << "reset during the flight";
    // 1 s and 2 s together exceed the 2.5 s flight, so a tween that had survived the clean-up
    // would have landed by now.
    unscaled.advanceTime(2);
    EXPECT_EQ(actionLayer.numChildren(), 0) << "and no flight goes on";
    effects.releaseParrot(token);
    EXPECT_EQ(actionLayer.numChildren(), 1) << "the parrots fly again";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(TokenEffectsTest, AurasStandOnTheirHazardsAndADeathTakesThemAndTheLooksOffForGood) {
    const Token& saw = tokenAt(500, 300, 0, Constants::TOKEN_TYPE_HAZARD);
    const Token& pirate = tokenAt(900, 700, 0, Constants::TOKEN_TYPE_HAZARD);
    effects.onHazardCreated(saw);
    effects.onHazardCreated(pirate);
    ASSERT_EQ(effectsLayer.numChildren(), 2);
    // Auras are added in the order of the hazards, so the second child belongs to the second
    // hazard.
    DisplayObject& pirateAura = effectAt(1);
    EXPECT_DOUBLE_EQ(pirateAura.x(), 900);
    EXPECT_DOUBLE_EQ(pirateAura.y(), 700);
    EXPECT_DOUBLE_EQ(pirateAura.scaleX(), 2.8);
    EXPECT_DOUBLE_EQ(pirateAura.alpha(), 0.99);
    effects.onHazardDisposed(saw);
    ASSERT_EQ(effectsLayer.numChildren(), 1);
    EXPECT_EQ(&effectAt(0), &pirateAura) << "the disposed hazard's own aura goes";

    Image look(nullptr);
    effects.addPowerUpEffect(&look);
    // The saw gets a new aura after its disposal, so two auras and a listed look are there for the
    // clean-up.
    effects.onHazardCreated(saw);
    testing::internal::CaptureStderr();
    effects.cleanPowerUpEffects();   // as a death does
    effects.cleanAuras();
    EXPECT_EQ(effectsLayer.numChildren(), 0);
    // Both hazards outlive their auras here. The disposals must find nothing to return, or an aura
    // would go back to its pool twice.
    effects.onHazardDisposed(pirate);
    effects.onHazardDisposed(saw);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a later disposal changes nothing";
    effects.onHazardCreated(pirate);
    EXPECT_EQ(effectsLayer.numChildren(), 1) << "the auras serve the next run";
}

TEST_F(TokenEffectsTest, AGoldfishLeapsWhenThePlayerIsWithinItsDistanceAndIsListedOnce) {
    struct Case {
        double avatarX;
        bool leaps;
    };
    constexpr double dt = 0.1;
    // The fish stands at x 2000 and leaps once the avatar is at most 1800 behind it: 199.9 leaves
    // 1800.1 and is too far, 200 is exactly enough. An avatar already past the fish, at 2500, sets
    // it off too.
    for (const Case c : {Case{199.9, false}, Case{200, true}, Case{2500, true}}) {
        auto& fish = makeToken<Goldfish>(40, 30, Constants::TOKEN_COIN_GOLDFISH);
        fish.setPosition(2000, 1500);
        effects.onGoldfishCreated(fish);
        // Listed twice on purpose: a second entry would move the fish two steps in one call, to x
        // 1960 instead of 1980.
        effects.onGoldfishCreated(fish);
        effects.processGoldfish(dt, c.avatarX);
        EXPECT_EQ(fish.jumping(), c.leaps) << c.avatarX;
        if (c.leaps) {
            EXPECT_NEAR(fish.rotation(), std::atan2(-700.0, -200.0) + 3.14159 - 0.8 * dt, 1e-9);
            // The leap starts at a velocity of (-200, -700), and the fall is added before the
            // move. With dt 0.1 the vertical speed becomes -670, and y goes from 1500 to 1433.
            EXPECT_NEAR(fish.velocity().y, -700 + 300 * dt, 1e-9);
            EXPECT_NEAR(fish.x(), 2000 - 200 * dt, 1e-9) << "moved once";
            EXPECT_NEAR(fish.y(), 1500 + (-700 + 300 * dt) * dt, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(fish.x(), 2000);
        }
        // A single disposal has to be enough even after two calls of onGoldfishCreated(); the
        // process call below would otherwise move the fish again.
        effects.onGoldfishDisposed(fish);
        EXPECT_FALSE(fish.jumping());
        const double x = fish.x();
        effects.processGoldfish(dt, c.avatarX);
        EXPECT_DOUBLE_EQ(fish.x(), x) << "a disposed goldfish stays where it is";
    }
}

TEST_F(TokenEffectsTest, AResetWhileFlashesFlyReturnsEachImageOnceAndFreesEverySlot) {
    const Token& token = tokenAt(300, 400);
    testing::internal::CaptureStderr();
    for (int i = 0; i < TokenEffects::COIN_COLLISION_EFFECTS_POOL_SIZE; ++i) effects.createCoinEffect(token, 0.5);
    effects.createPowerUpEffect(token);
    effects.createPowerUpEffect(token);
    effects.onHazardCreated(token);
    // Past the coins' 0.5 s delay but before any flash ends, so the clean-up meets flights under
    // way.
    scaled.advanceTime(1);
    effects.cleanEffects();
    // Auras are cleaned by a call of their own; cleanEffects() deals with the flashes and the
    // looks.
    effects.cleanAuras();
    EXPECT_EQ(effectsLayer.numChildren(), 0);
    scaled.advanceTime(3);   // no flash's end comes any more
    // Asks for one more than the pool holds. Exactly the pool's size appears only if each slot was
    // freed, and a slot freed twice could let the extra one through.
    for (int i = 0; i <= TokenEffects::COIN_COLLISION_EFFECTS_POOL_SIZE; ++i) effects.createCoinEffect(token, 0);
    EXPECT_EQ(effectsLayer.numChildren(), TokenEffects::COIN_COLLISION_EFFECTS_POOL_SIZE);
    effects.cleanCollisionEffects();
    EXPECT_EQ(effectsLayer.numChildren(), 0) << "the flashes leave their layer with their slots";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no image went back twice";
}

TEST_F(TokenEffectsTest, ALookListedTwiceFollowsTheAvatarUntilItsLastEntryGoes) {
    Image look(nullptr);
    effects.addPowerUpEffect(&look);
    // The list keeps duplicates, so the look now has two entries but still a single parent.
    effects.addPowerUpEffect(&look);   // the boost picked up again while on
    effects.placePowerUpEffects(10, 20);
    EXPECT_EQ(look.parent(), &effectsLayer);
    EXPECT_DOUBLE_EQ(look.x(), 10);
    // Drops one entry yet takes the look off the layer at once. The entry left over goes on moving
    // it without putting it back.
    effects.removePowerUpEffect(&look);
    EXPECT_EQ(look.parent(), nullptr) << "its switch-off takes the look off the layer";
    effects.placePowerUpEffects(30, 40);
    EXPECT_DOUBLE_EQ(look.x(), 30) << "the other entry is still placed";
    EXPECT_DOUBLE_EQ(look.y(), 40);
    effects.cleanEffects();
    effects.placePowerUpEffects(50, 60);
    EXPECT_DOUBLE_EQ(look.x(), 30) << "until the effects are cleaned";
}

}   // namespace
