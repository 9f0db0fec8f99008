/*
 * Builds one power-up button from blank textures of known sizes and checks its layout, touch area,
 * gauge, pips and stock badge. The fixture's constructor registers the image pool and then
 * initialises the button; the tests find the parts by name and measure them in the button's own
 * coordinates, whose origin is the centre of the disc. Gauge, pips and badge are each set through
 * one method, and the tests call it repeatedly to show that a new value fully replaces the last.
 */
#include "tidewhistle/hud/GPowerUp.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Image.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::scene::DisplayObject;
using platform::scene::Rectangle;
using tidewhistle::GPowerUp;

constexpr double PI = GPowerUp::PI;

// A button on textures of the game's sizes: half-discs 25 x 50, an icon 60 x 60, a face 116 x 116, a pip 18 x 18
// and a badge 44 x 44, its images from the game's numbered image pool.
class GPowerUpTest : public ::testing::Test {
protected:
    GPowerUpTest() {
        blank = platform::scene::Texture::empty(4, 4);
        // The button takes its images from this pool, so the pool is registered before init.
        tidewhistle::ObjectPoolManager::instance().registerPoolClass<platform::scene::Image>(
            tidewhistle::Game::POOL_IMAGE, 4, static_cast<platform::scene::Texture*>(blank.get()));
        GPowerUp::Looks looks;
        looks.background = texture(25, 50);
        looks.filler = texture(25, 50);
        looks.icon = texture(60, 60);
        looks.face = texture(116, 116);
        looks.faceDown = texture(116, 116);
        looks.pip = texture(18, 18);
        looks.badge = texture(44, 44);
        button.init(2, looks, 0xe63946);
    }
    ~GPowerUpTest() override { platform::runtime::Singletons::destroyAll(); }

    platform::scene::Texture* texture(double width, double height) {
        // Each texture has a heap block of its own, so the pointers handed out stay valid when the
        // vector grows.
        textures.push_back(platform::scene::Texture::empty(width, height));
        return textures.back().get();
    }
    DisplayObject& part(const std::string& name) const {
        DisplayObject* found = button.getChildByName(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::vector<std::string> partsBottomToTop() const {
        std::vector<std::string> names;
        for (int i = 0; i < button.numChildren(); ++i) names.push_back(button.getChildAt(i)->name());
        return names;
    }

    // Members are destroyed in reverse order: the button goes first, and the textures given to it
    // outlive it.
    std::unique_ptr<platform::scene::ConcreteTexture> blank;
    std::vector<std::unique_ptr<platform::scene::ConcreteTexture>> textures;
    GPowerUp button;
};

void expectRectangle(const Rectangle& actual, const Rectangle& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-9) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-9) << what;
}

TEST_F(GPowerUpTest, TheHalvesMakeOneDiscOfTwiceTheirSizeUnderTheIconTheFaceThePipsAndTheBadge) {
    EXPECT_EQ(partsBottomToTop(),
              (std::vector<std::string>{"leftBackground", "leftFiller", "rightBackground", "rightFiller", "icon",
                                        "powerUpButton2", "pips", "badge", "badgeText"}));
    // Each 25 x 50 half is doubled to 50 x 100 and meets the other at x = 0, which gives a disc
    // 100 across.
    for (const char* left : {"leftBackground", "leftFiller"})
        expectRectangle(part(left).getBounds(&button), {-50, -50, 50, 100}, left);
    for (const char* right : {"rightBackground", "rightFiller"})
        expectRectangle(part(right).getBounds(&button), {0, -50, 50, 100}, right);
    expectRectangle(part("icon").getBounds(&button), {-30, -30, 60, 60}, "icon");
    expectRectangle(part("powerUpButton2").getBounds(&button), {-58, -58, 116, 116}, "face");
    // 44 x 44 about (50, 30) puts the corner at (50 - 22, 30 - 22) = (28, 8).
    expectRectangle(part("badge").getBounds(&button), {28, 8, 44, 44}, "badge centred at (50, 30)");
    EXPECT_EQ(button.name(), "powerUp2");
    EXPECT_EQ(button.fillColor(), 0xe63946);
}

TEST_F(GPowerUpTest, OnlyTheFaceTakesTouchesOverAtLeast150By150AboutTheCentre) {
    struct Case {
        double x, y;
        bool onFace;
    };
    DisplayObject& face = part("powerUpButton2");
    // The drawn face reaches 58 from the centre but its touch area reaches 75, so 74 hits and 76
    // misses. (50, 30) is the badge's centre, and a touch there still goes to the face.
    for (const Case c : {Case{0, 0, true}, Case{74, 74, true}, Case{-74, 74, true}, Case{50, 30, true},
                         Case{76, 0, false}, Case{0, -76, false}}) {
        DisplayObject* hit = button.hitTest({c.x, c.y});
        // The hit may be an object inside the face, which counts as the face.
        const bool onFace = hit == &face || (hit && face.asContainer() && face.asContainer()->contains(hit));
        EXPECT_EQ(onFace, c.onFace) << c.x << ", " << c.y;
        if (!c.onFace) {
            // Beyond the face no other part may take the touch either.
            EXPECT_EQ(hit, nullptr) << c.x << ", " << c.y;
        }
    }
}

// Right filler turned clockwise through the first half, then hidden while the left one turns: the filling gives way
// clockwise from the top and the turned left half slips under the right background.
TEST_F(GPowerUpTest, TheGaugeTurnsItsFillerHalvesClockwiseFromTheTop) {
    // Emptying the gauge takes one turn of 2 * PI, shared by the halves: the right filler makes
    // the first PI and the left one the rest. At 0.75 the turn is 3/2 * PI, so the right half is
    // used up and the left has turned PI / 2.
    struct Case {
        double progress;
        bool rightShown;
        double rightTurn, leftTurn;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0, true, 0, 0},            // full
        {0.25, true, PI / 2, 0},    // the top-right quarter shows the background
        {0.5, true, PI, 0},         // the right half empty
        {0.75, false, 0, PI / 2},   // only the top-left quarter still filled
        {1, false, 0, PI},          // empty
        {-0.5, true, 0, 0},         // below 0: full
        {1.5, false, 0, PI},        // beyond 1: empty
        {nan, false, 0, PI},        // no number: empty
    };
    for (const Case& c : cases) {
        // 0.6 leaves the right filler hidden and the left one turned, so a case that failed to set
        // either one back would show.
        button.setProgress(0.6);   // any state before
        button.setProgress(c.progress);
        EXPECT_EQ(part("rightFiller").visible(), c.rightShown) << c.progress;
        if (c.rightShown) {
            // The angle of a hidden half has no effect on the picture and is left unchecked.
            EXPECT_NEAR(part("rightFiller").rotation(), c.rightTurn, 1e-9) << c.progress;
        }
        EXPECT_NEAR(part("leftFiller").rotation(), c.leftTurn, 1e-9) << c.progress;
        EXPECT_TRUE(part("leftFiller").visible()) << c.progress;
    }
}

TEST_F(GPowerUpTest, ThePipsStandRoundTheBottomOneForEachBoughtUpgradeFiveAtMost) {
    struct Point {
        double x, y;
    };
    // Points on a circle of radius 51, 20 degrees apart. y grows downwards, so the first is at the
    // bottom and the others climb the left side: the second is at (-51 sin 20, 51 cos 20) =
    // (-17.44, 47.92).
    const std::vector<Point> five = {{0, 51}, {-17.44, 47.92}, {-32.78, 39.07}, {-44.17, 25.5}, {-50.23, 8.86}};
    // There is one pip fewer than the argument, held between 0 and 5: 3 gives 2, 1 and 0 give
    // none, 6 and 9 give 5.
    struct Case {
        int activeUpgrades;
        std::size_t pips;
    };
    // From many pips to fewer, so that a redraw that keeps the earlier pips shows.
    for (const Case c : {Case{9, 5}, Case{6, 5}, Case{3, 2}, Case{2, 1}, Case{1, 0}, Case{0, 0}}) {
        button.setupUpgrades(c.activeUpgrades);
        const auto& pips = dynamic_cast<platform::scene::Sprite&>(part("pips"));
        ASSERT_EQ(static_cast<std::size_t>(pips.numChildren()), c.pips) << c.activeUpgrades;
        for (std::size_t k = 0; k < c.pips; ++k) {
            const DisplayObject& pip = *pips.getChildAt(static_cast<int>(k));
            EXPECT_NEAR(pip.x(), five[k].x, 0.01) << c.activeUpgrades << " pip " << k;
            EXPECT_NEAR(pip.y(), five[k].y, 0.01) << c.activeUpgrades << " pip " << k;
            // In its own coordinates a pip runs from 0 to 18, so the pivot at 9 puts its middle,
            // not its corner, on the circle.
            expectRectangle(pip.getBounds(&pip), {0, 0, 18, 18}, "pip");
            EXPECT_DOUBLE_EQ(pip.pivotX(), 9);
        }
        // The container has to be flattened again after a redraw, even one that leaves it empty.
        EXPECT_TRUE(pips.isFlattened()) << c.activeUpgrades;
    }
}

TEST_F(GPowerUpTest, TheBadgeShowsAStockOtherThanZero) {
    struct Case {
        int quantity;
        bool shown;
        std::string text;
    };
    EXPECT_FALSE(part("badge").visible()) << "no stock after init";
    EXPECT_FALSE(part("badgeText").visible());
    // The 0 stands between two stocks, so the badge has to come back after having been hidden.
    for (const Case& c : {Case{2, true, "2"}, Case{1, true, "1"}, Case{0, false, ""}, Case{12, true, "12"}}) {
        button.setQuantity(c.quantity);
        EXPECT_EQ(button.quantity(), c.quantity);
        EXPECT_EQ(part("badge").visible(), c.shown) << c.quantity;
        EXPECT_EQ(part("badgeText").visible(), c.shown) << c.quantity;
        if (c.shown) {
            EXPECT_EQ(dynamic_cast<platform::scene::TextField&>(part("badgeText")).text(), c.text);
        }
    }
}

}   // namespace
