/*
 * Checks a single token: how its box is worked out, when its glitter follows it, which moves
 * refresh a box, and what goes back to the pools on disposal. Setting a coordinate moves the
 * picture but leaves an ordinary token's box as last computed, so the tests call
 * computeBoundingBox where they need a fresh one. A goldfish placed with setPosition refreshes its
 * own box and its group's at once.
 */
#include "TokenFixture.h"

#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/tokens/Goldfish.h"

#include <numbers>

using platform::scene::Point;
using platform::scene::Rectangle;
using tidewhistle::Game;
using tidewhistle::Goldfish;
using tidewhistle::Token;
using tidewhistle::TokenGroup;

namespace {

using TokenTest = TokenFixture;

TEST_F(TokenTest, TheBoxComesFromThePositionPivotScaleAndDrawnSize) {
    struct Case {
        const char* what;
        double scale;
        double rotation;
        Rectangle box;
    };
    // A clip of 40 x 20 with its pivot at its centre, at (100, 50).
    const Case cases[] = {
        {"unscaled: the drawn rectangle", 1, 0, {80, 40, 40, 20}},
        {"scale 2: twice the drawn size, from the drawn corner", 2, 0, {60, 30, 160, 80}},
        {"turned a quarter: the turned outline from the unturned pivot", 1, std::numbers::pi / 2, {80, 40, 20, 40}},
    };
    for (const Case& c : cases) {
        Token& token = makeToken(40, 20);
        token.graphic()->setScale(c.scale);
        token.setRotation(c.rotation);
        token.setX(100);
        token.setY(50);
        token.computeBoundingBox();
        const Rectangle& box = token.boundingBox();
        // Compared with a tolerance because the sine and cosine of a rounded pi / 2 leave tiny
        // remainders in the turned case.
        EXPECT_NEAR(box.x, c.box.x, 1e-9) << c.what;
        EXPECT_NEAR(box.y, c.box.y, 1e-9) << c.what;
        EXPECT_NEAR(box.width, c.box.width, 1e-9) << c.what;
        EXPECT_NEAR(box.height, c.box.height, 1e-9) << c.what;
    }
}

TEST_F(TokenTest, TheGlitterShowsAndFollowsOnlyWhenThisUseGlitters) {
    for (const bool glitters : {true, false}) {
        Token& token = makeToken(40, 20);
        token.graphic()->setScale(2);   // drawn 40 high
        token.setDoGlitter(glitters);
        token.setVisible(true);
        token.setX(30);
        token.setY(100);
        EXPECT_TRUE(token.graphic()->visible());
        EXPECT_EQ(token.glitter()->visible(), glitters);
        EXPECT_EQ(token.glitter()->x(), glitters ? 30 : 0);
        // At scale 2 the clip is 40 high, so the glitter sits at 100 - 40 / 2 = 80. Without
        // glitter it is never moved and keeps its starting 0.
        EXPECT_EQ(token.glitter()->y(), glitters ? 80 : 0) << "half the clip's drawn height above the token";
        token.setVisible(false);
        EXPECT_FALSE(token.graphic()->visible());
        EXPECT_FALSE(token.glitter()->visible());
    }
}

TEST_F(TokenTest, AGoldfishDragsItsBoxAndItsGroupsBoxWhileOtherTokensKeepTheirs) {
    TokenGroup group;
    Goldfish& goldfish = makeToken<Goldfish>(20, 20);
    Token& coin = makeToken(20, 20);
    goldfish.setX(0);
    coin.setX(100);
    group.addToken(&goldfish);
    group.addToken(&coin);
    group.computeBoundingBox();
    EXPECT_EQ(group.boundingBox(), (Rectangle{-10, -10, 120, 20}));

    goldfish.setPosition(50, -100);
    EXPECT_EQ(goldfish.boundingBox(), (Rectangle{40, -110, 20, 20}));
    // No recomputation is asked for here. The union runs from the goldfish's left edge 40 to the
    // coin's right edge 110, and from -110 to the coin's bottom edge 10, hence 70 x 120.
    EXPECT_EQ(group.boundingBox(), (Rectangle{40, -110, 70, 120}));

    coin.setX(300);
    EXPECT_EQ(coin.boundingBox(), (Rectangle{90, -10, 20, 20})) << "moved by other means, it keeps its box";
    EXPECT_EQ(group.boundingBox(), (Rectangle{40, -110, 70, 120}));
}

TEST_F(TokenTest, DisposingGivesThePointAndTheRectangleBackToTheirPools) {
    // Counted before the token is made, so that the later differences are what this one token
    // holds: one point and one rectangle.
    const int points = available<Point>(Game::POOL_POINT);
    const int rectangles = available<Rectangle>(Game::POOL_RECTANGLE);
    Token& token = makeToken(10, 10);
    token.setVelocity(3, 4);
    EXPECT_EQ(token.velocity(), (Point{3, 4}));
    EXPECT_EQ(available<Point>(Game::POOL_POINT), points - 1);
    EXPECT_EQ(available<Rectangle>(Game::POOL_RECTANGLE), rectangles - 1);
    token.dispose();
    EXPECT_EQ(available<Point>(Game::POOL_POINT), points);
    EXPECT_EQ(available<Rectangle>(Game::POOL_RECTANGLE), rectangles);
}

}   // namespace
