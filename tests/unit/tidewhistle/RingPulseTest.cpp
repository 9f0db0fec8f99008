/*
 * Checks the pulsing rings that power-ups show while they are on. The fixture's table gives each
 * kind its look; a test switches a power-up on, takes the rings from its effect and compares
 * scale, alpha, rotation or texture, moving the clocks where the motion matters.
 */
#include "tidewhistle/powerups/RingPulse.h"
#include "PowerUpFixture.h"

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Image.h"
#include "tidewhistle/display/GameAtlases.h"

#include <gtest/gtest.h>

#include <numbers>

using platform::scene::DisplayObject;
using tidewhistle::Constants;

namespace {

using RingPulseTest = PowerUpFixture;

// Ring A starts its passes at once, B half a second later; each pass takes a second from the kind's start scale and
// alpha to its end ones, and each starts turned anew. Switched off, the rings stand still.
TEST_F(RingPulseTest, EachKindsRingsPassFromTheirStartToTheirEndHalfASecondApart) {
    struct Case {
        const char* kind;
        int id;
        double startA, startB, end, startAlpha, endAlpha;
    };
    const Case cases[] = {
        {"the magnet's shrink in", Constants::POWER_UP_MAGNET, 3.3, 2.8, 0, 0, 0.99},
        {"the multiplier's grow out", Constants::POWER_UP_MULTIPLIER, 0, 0, 2.5, 0.99, 0},
        {"the second chance's grow out", Constants::POWER_UP_SECOND_CHANCE, 0, 0, 2.8, 0.99, 0},
    };
    constexpr double STEP = 1.0 / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        tidewhistle::PowerUp& powerUp = this->powerUp(c.id);
        powerUp.setEnabled(true);
        const platform::scene::DisplayObjectContainer& look = *powerUp.effect();
        ASSERT_EQ(look.numChildren(), 2);
        const DisplayObject& a = *look.getChildAt(0);
        const DisplayObject& b = *look.getChildAt(1);
        const auto at = [&](double start, double end, double share) { return start + (end - start) * share; };
        const auto expect = [&](const DisplayObject& ring, double startScale, double share) {
            // Allows one sub-step of change. The added 1 covers the alpha, which changes by 0.99
            // even where the scale's range is smaller; for the magnet's ring A this is (3.3 + 1) /
            // 60, about 0.07.
            const double slack = (std::abs(c.end - startScale) + 1) * STEP;
            EXPECT_NEAR(ring.scaleX(), at(startScale, c.end, share), slack) << share;
            EXPECT_NEAR(ring.alpha(), at(c.startAlpha, c.endAlpha, share), slack) << share;
        };
        expect(a, c.startA, 0);
        expect(b, c.startB, 0);
        run(0.5);
        expect(a, c.startA, 0.5);
        // B's wait ends just now, so it still stands at its start while A is half way, for the
        // magnet at 1.65.
        expect(b, c.startB, 0);
        const double firstTurn = a.rotation();
        // 1.25 s in all: A is a quarter into its second pass, B three quarters into its first. For
        // the magnet that is 2.475 and 0.7.
        run(0.75);
        expect(a, c.startA, 0.25);
        expect(b, c.startB, 0.75);
        EXPECT_NE(a.rotation(), firstTurn) << "turned anew for its second pass";
        powerUp.setEnabled(false);
        const double stopped = a.scaleX();
        run(0.3);
        EXPECT_EQ(a.scaleX(), stopped);
    }
}

// A look holds from its own count of owned levels up to the next entry's.
TEST_F(RingPulseTest, TheRingsShownAreThoseOfTheOwnedLevelsCount) {
    struct Case {
        int owned;
        const char* texture;
    };
    // The magnet is the one kind in the table with two looks, from 1 and from 3 owned levels, so a
    // count of 2 still shows the first.
    tidewhistle::PowerUp& magnet = powerUp(Constants::POWER_UP_MAGNET);
    for (const Case& c :
         {Case{1, "powerup_magnet_effect_1"}, Case{2, "powerup_magnet_effect_1"}, Case{3, "powerup_magnet_effect_2"}}) {
        // Takes the base level away too, so that the count is exactly the case's.
        for (int level = 0; level < 3; ++level) magnet.deactivateUpgrade(level);
        for (int level = 0; level < c.owned; ++level) magnet.activateUpgrade(level);
        magnet.setEnabled(true);
        ASSERT_EQ(magnet.effect()->numChildren(), 2) << c.owned;
        for (int ring = 0; ring < 2; ++ring) {
            const auto* image = dynamic_cast<const platform::scene::Image*>(magnet.effect()->getChildAt(ring));
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->texture(), tidewhistle::GameAtlases::texture("atlas2", c.texture)) << c.owned;
            EXPECT_EQ(image->blendMode(), platform::scene::BlendMode::ADD);
        }
        // Ends this case's look, so that the next case switches on anew with its own levels.
        magnet.setEnabled(false);
    }
}

}   // namespace
