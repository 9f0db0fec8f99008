/*
 * Checks what a group does for its members as a whole: joining their boxes, switching them on and
 * off, and putting their pictures into a display container. Each test makes its tokens through the
 * fixture, adds them to a local group by pointer and then reads the result from both the group and
 * the tokens, as leaving a group also clears the token's link back to it.
 */
#include "TokenFixture.h"

#include "ostrane/UniformRandom.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/level/TokenGroup.h"

using platform::scene::Rectangle;
using tidewhistle::Constants;
using tidewhistle::Token;
using tidewhistle::TokenGroup;

namespace {

using TokenGroupTest = TokenFixture;

TEST_F(TokenGroupTest, ItsBoxIsItsOwnUnionOfTheMembersBoxesAndStaysWhenOneLeaves) {
    TokenGroup group;
    EXPECT_EQ(group.boundingBox(), Rectangle{});
    Token& a = makeToken(20, 20);
    Token& flat = makeToken(0, 20);   // no area: adds nothing
    Token& b = makeToken(20, 20);
    b.setY(100);
    for (Token* token : {&a, &flat, &b}) group.addToken(token);
    group.computeBoundingBox();
    // With centred pivots, a spans y -10 to 10 and b spans 90 to 110, so the union starts at -10
    // and is 120 high; x stays at -10 to 10.
    EXPECT_EQ(group.boundingBox(), (Rectangle{-10, -10, 20, 120}));
    // The group needs a rectangle of its own: growing the first member's box in place would change
    // that token's box as well.
    EXPECT_NE(&group.boundingBox(), &a.boundingBox());

    group.removeToken(&b);
    EXPECT_EQ(b.group(), nullptr);
    EXPECT_EQ(group.tokens(), (std::vector<Token*>{&a, &flat}));
    EXPECT_EQ(group.boundingBox(), (Rectangle{-10, -10, 20, 120})) << "kept until computed again";
    group.removeToken(&b);   // no longer a member: nothing
    EXPECT_EQ(group.tokens().size(), 2u);

    group.dispose();
    EXPECT_TRUE(group.tokens().empty());
    EXPECT_EQ(a.group(), nullptr);
    EXPECT_EQ(group.boundingBox(), Rectangle{});
}

TEST_F(TokenGroupTest, SwitchingOnSwitchesEveryMemberAndStartsHazardsAtFramesOfTheirOwn) {
    TokenGroup group;
    Token& coin = makeToken(20, 20, Constants::TOKEN_COIN_GOLD, Constants::TOKEN_TYPE_COIN);
    Token& pirate = makeToken(20, 20, Constants::TOKEN_HAZARD_PIRATE_1, Constants::TOKEN_TYPE_HAZARD);
    // One frame from the fixture and seven more make eight, which gives the start frame a range of
    // 0 to 7.
    for (int i = 0; i < 7; ++i) {
        coin.graphic()->addFrame(coin.graphic()->getFrameTexture(0));
        pirate.graphic()->addFrame(pirate.graphic()->getFrameTexture(0));
    }
    group.addToken(&coin);
    group.addToken(&pirate);

    ostrane::UniformRandom::instance().seed(7);
    // The number is read ahead and the generator seeded again, so setEnabled meets the same r. The
    // pirate must use that first number, r * 8 cut to a whole frame: 0.5 would give frame 4.
    const double r = ostrane::UniformRandom::instance().getNumber();
    ostrane::UniformRandom::instance().seed(7);
    group.setEnabled(true);
    EXPECT_TRUE(coin.enabled() && pirate.enabled());
    EXPECT_EQ(coin.graphic()->currentFrame(), 0);
    EXPECT_EQ(pirate.graphic()->currentFrame(), static_cast<int>(r * 8));

    group.setEnabled(false);
    EXPECT_FALSE(group.enabled() || coin.enabled() || pirate.enabled());
}

TEST_F(TokenGroupTest, ContainersGetTheClipsAndOnlyTheShownGlitters) {
    platform::scene::Sprite layer;
    TokenGroup group;
    Token& plain = makeToken(20, 20);
    Token& glittering = makeToken(20, 20);
    glittering.setDoGlitter(true);
    group.addToken(&plain);
    group.addToken(&glittering);

    group.addToContainer(layer);
    // Two clips and one glitter. The plain token's glitter stays out, so the glittering token's
    // clip is at 1 and its glitter at 2.
    EXPECT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(layer.getChildAt(0), plain.graphic());
    EXPECT_EQ(layer.getChildAt(2), glittering.glitter());
    group.removeFromContainer(layer);
    EXPECT_EQ(layer.numChildren(), 0);
    group.removeFromContainer(layer);   // nothing of it there: nothing happens
}

}   // namespace
