#include "tidewhistle/powerups/MagnetPull.h"
#include "TokenFixture.h"

#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Image.h"
#include "platform/scene/Rectangle.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/tokens/Token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

using platform::scene::Rectangle;
using tidewhistle::Constants;
using tidewhistle::MagnetPull;
using tidewhistle::Token;
using tidewhistle::TokenGroup;

namespace {

// A section of token groups made by hand, 30 x 30 tokens where the test places them, the player at (0, 0) and a
// magnet's reach of 300 around it. What arrives is heard as it is announced: the magnet's gold coin event and the
// course's collision, each with the token's id and where it was.
class MagnetPullTest : public TokenFixture {
protected:
    MagnetPullTest() {
        tidewhistle::LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this,
                                                               &MagnetPullTest::note);
        magnet.addEventListener(Constants::EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON, this, &MagnetPullTest::note);
    }

    // A token of a new enabled group of the section.
    Token& place(double x, double y, int id = Constants::TOKEN_COIN_GOLD, int type = Constants::TOKEN_TYPE_COIN,
                 bool doGlitter = false) {
        Token& token = makeToken(30, 30, id, type);
        token.setDoGlitter(doGlitter);
        token.setX(x);
        token.setY(y);
        TokenGroup& group = groups.emplace_back();
        group.addToken(&token);
        section.addTokenGroup(&group);
        group.setEnabled(true);
        return token;
    }
    Token& pulled(double x, double y, int id = Constants::TOKEN_COIN_GOLD) {
        Token& token = place(x, y, id);
        pull.capture(section, REACH);
        return token;
    }
    bool isPulled(const Token& token) const {
        return std::count(pull.tokens().begin(), pull.tokens().end(), &token) == 1;
    }

    void note(platform::scene::Event& event) {
        const Token* token = event.data<Token>();
        heard.push_back(std::string(event.type()) + " " + std::to_string(token->id()) + " at " +
                        std::to_string(static_cast<int>(std::round(token->x()))));
    }

    static constexpr double DT = 1.0 / 60;
    static constexpr Rectangle REACH{-300, -300, 600, 600};

    tidewhistle::StageSection section;
    std::deque<TokenGroup> groups;   // stays in place as it grows
    platform::scene::EventDispatcher magnet;
    MagnetPull pull{magnet};
    std::vector<std::string> heard;
};

// Coins, gems and pearls of enabled groups whose boxes meet the reach are taken out of their groups; goldfish,
// parrots, power-ups, hazards and switched-off tokens are left.
TEST_F(MagnetPullTest, ItTakesTheCoinsGemsAndPearlsWithinReach) {
    struct Case {
        const char* what;
        int id, type;
        double x;
        bool taken;
    };
    const Case cases[] = {
        {"a gold coin", Constants::TOKEN_COIN_GOLD, Constants::TOKEN_TYPE_COIN, 100, true},
        {"a gem", Constants::TOKEN_COIN_RUBY, Constants::TOKEN_TYPE_COIN, -200, true},
        {"a pearl", Constants::TOKEN_COIN_BLACK_PEARL, Constants::TOKEN_TYPE_COIN, 0, true},
        {"a goldfish", Constants::TOKEN_COIN_GOLDFISH, Constants::TOKEN_TYPE_COIN, 100, false},
        {"a parrot", Constants::TOKEN_COIN_PARROT, Constants::TOKEN_TYPE_COIN, 100, false},
        {"a power-up", 4, Constants::TOKEN_TYPE_POWER_UP, 100, false},
        {"a hazard", Constants::TOKEN_HAZARD_PIRATE_1, Constants::TOKEN_TYPE_HAZARD, 100, false},
        {"a coin overlapping the edge", Constants::TOKEN_COIN_GOLD, Constants::TOKEN_TYPE_COIN, 310, true},
        {"a coin touching the edge", Constants::TOKEN_COIN_GOLD, Constants::TOKEN_TYPE_COIN, 315, false},
    };
    std::vector<Token*> tokens;
    for (const Case& c : cases) tokens.push_back(&place(c.x, 0, c.id, c.type));
    Token& switchedOff = place(50, 50);
    switchedOff.setEnabled(false);
    Token& inSwitchedOffGroup = place(-50, 50);
    groups.back().setEnabled(false);

    pull.capture(section, REACH);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(isPulled(*tokens[i]), cases[i].taken) << cases[i].what;
        EXPECT_EQ(tokens[i]->group() == nullptr, cases[i].taken) << cases[i].what;
        EXPECT_EQ(tokens[i]->enabled(), true) << cases[i].what << ": a taken token keeps its flag";
    }
    EXPECT_FALSE(isPulled(switchedOff));
    EXPECT_FALSE(isPulled(inSwitchedOffGroup));
    pull.capture(section, REACH);
    EXPECT_EQ(pull.tokens().size(), 4u) << "a token is taken once";
}

TEST_F(MagnetPullTest, ATakenTokenStopsGlittering) {
    Token& token = place(0, 0, Constants::TOKEN_COIN_GOLD, Constants::TOKEN_TYPE_COIN, true);
    ASSERT_TRUE(token.animator()->contains(token.glitterTween()));
    pull.capture(section, REACH);
    EXPECT_FALSE(token.glitter()->visible());
    EXPECT_FALSE(token.animator()->contains(token.glitterTween()));
    EXPECT_TRUE(token.animator()->contains(token.graphic())) << "its clip plays on";
}

// Closer than 90 a token arrives where it is; one whose step at its speed reaches the player arrives in that step;
// any other moves by the step towards the player and turns, except pearls.
TEST_F(MagnetPullTest, ATokenArrivesWhenCloseOrWhenItsStepReachesThePlayer) {
    struct Case {
        const char* what;
        int id;
        double x, velocityX;
        bool arrives;
        double rotation;
    };
    const double turn = MagnetPull::TOKEN_ROTATION_SPEED * DT;
    const Case cases[] = {
        {"within 90", Constants::TOKEN_COIN_GOLD, 89.9, 0, true, 0},
        {"100 away at 6000 a second", Constants::TOKEN_COIN_GOLD, 100, -6000, true, 0},
        {"100 away at rest", Constants::TOKEN_COIN_GOLD, 100, 0, false, turn},
        {"a pearl 100 away", Constants::TOKEN_COIN_WHITE_PEARL, 100, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        Token& token = pulled(c.x, 0, c.id);
        token.setVelocity(c.velocityX, 0);
        pull.chase(0, 0, DT);
        EXPECT_EQ(isPulled(token), !c.arrives);
        EXPECT_EQ(heard.size(), c.arrives ? (c.id == Constants::TOKEN_COIN_GOLD ? 2u : 1u) : 0u);
        if (c.arrives) {
            EXPECT_NE(heard.back().find(" at " + std::to_string(static_cast<int>(std::round(c.x)))), std::string::npos)
                << "it arrives where it was: " << heard.back();
            EXPECT_FALSE(token.visible());
            EXPECT_FALSE(token.enabled()) << "back to its pool";
            continue;
        }
        const double speed = 0.5 * MagnetPull::TOKEN_CHASE_ACCELERATION * DT;
        EXPECT_DOUBLE_EQ(token.velocity().x, -speed);
        EXPECT_DOUBLE_EQ(token.x(), c.x - speed * DT);
        EXPECT_DOUBLE_EQ(token.rotation(), c.rotation);
        pull.release();
    }
}

// The speed grows by 300 a second while the velocity always points at the player.
TEST_F(MagnetPullTest, APulledTokenHomesInFasterAtEveryStep) {
    Token& token = pulled(150, 200);
    token.setVelocity(0, 500);   // away from the player
    for (int i = 0; i < 3; ++i) {
        const double before = std::hypot(token.velocity().x, token.velocity().y);
        pull.chase(0, 0, DT);
        EXPECT_NEAR(std::hypot(token.velocity().x, token.velocity().y), before + 300 * DT, 1e-9);
        EXPECT_NEAR(std::atan2(token.velocity().y, token.velocity().x), std::atan2(-token.y(), -token.x()), 1e-3);
    }
}

// A gold coin's arrival is announced as the magnet's catch and then as a touch; a gem's only as a touch.
TEST_F(MagnetPullTest, AGoldCoinsArrivalIsTheMagnetsCatchThenATouch) {
    pulled(50, 0, Constants::TOKEN_COIN_GOLD);
    pull.chase(0, 0, DT);
    pulled(-50, 0, Constants::TOKEN_COIN_EMERALD);
    pull.chase(0, 0, DT);
    EXPECT_EQ(heard, (std::vector<std::string>{"EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON 0 at 50",
                                               "EVENT_TOKEN_COLLISION 0 at 50", "EVENT_TOKEN_COLLISION 2 at -50"}));
}

TEST_F(MagnetPullTest, ReleasingReturnsEveryPulledTokenUnannounced) {
    Token& a = pulled(200, 0);
    Token& b = pulled(-200, 0);
    pull.release();
    EXPECT_TRUE(pull.tokens().empty());
    EXPECT_FALSE(a.enabled() || b.enabled());
    EXPECT_TRUE(heard.empty());
}

}   // namespace
