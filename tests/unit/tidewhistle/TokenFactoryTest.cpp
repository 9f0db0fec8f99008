/*
 * Builds tokens through TokenFactory from definitions made in the test and checks their parts:
 * clip, glitter with its tween, sounds, ids and initial visibility. The fixture first loads a
 * two-frame clip and hands the factory a glitter texture, since createObject() draws on both. The
 * target id arrives as text and is converted by targetIdOf(), which has its own table of cases.
 */
#include "TokenFixture.h"

#include "platform/scene/TextureAtlas.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/tokens/Goldfish.h"
#include "tidewhistle/tokens/TokenDefinition.h"
#include "tidewhistle/tokens/TokenFactory.h"

using platform::scene::Rectangle;
using platform::scene::Texture;
using tidewhistle::ClipFactory;
using tidewhistle::Constants;
using tidewhistle::Goldfish;
using tidewhistle::Token;
using tidewhistle::TokenDefinition;
using tidewhistle::TokenFactory;

namespace {

// Clips of an atlas of 48 x 48 frames, and a glitter texture of 32 x 16.
class TokenFactoryTest : public TokenFixture {
protected:
    TokenFactoryTest() : atlas(Texture::empty(512, 64)), glitterTexture(Texture::empty(32, 16)) {
        atlas.addRegion("coin_01", Rectangle{0, 0, 48, 48});
        atlas.addRegion("coin_02", Rectangle{48, 0, 48, 48});
        // The lookup returns the fixture's atlas whatever name is asked for, so no asset library
        // has to be loaded.
        ClipFactory::instance().load(
            {{"clips",
              {{"clip",
                {{{"id", "COIN"}, {"atlas", "atlas2"}, {"textures-prefix", "coin_"}, {"fps", 12}, {"loop", 1}}}}}}},
            [this](std::string_view) { return &atlas; });
        // The factory is a shared instance that outlives the fixture, while the texture stays
        // owned by the fixture; each test therefore hands over its own before making tokens.
        factory.useGlitterTexture(glitterTexture.get());
    }

    std::unique_ptr<Token> make(int id, int targetType, std::string targetId) {
        definitions.push_back(std::make_unique<TokenDefinition>(
            TokenDefinition{id, targetType, std::move(targetId), "COIN", 10, {3, 5}}));
        const TokenDefinition* definition = definitions.back().get();
        return factory.createObject(definition);
    }

    platform::scene::TextureAtlas atlas;
    std::unique_ptr<platform::scene::ConcreteTexture> glitterTexture;
    // Held by pointer so that a definition keeps its address when the vector grows: a token's
    // sounds refer to the list inside its definition.
    std::vector<std::unique_ptr<TokenDefinition>> definitions;
    TokenFactory& factory = TokenFactory::instance();
};

TEST_F(TokenFactoryTest, MakesAHiddenTokenOfItsDefinitionWithItsClipGlitterAndSounds) {
    const auto token = make(Constants::TOKEN_COIN_RUBY, Constants::TOKEN_TYPE_COIN, "1");
    EXPECT_EQ(dynamic_cast<Goldfish*>(token.get()), nullptr);
    EXPECT_EQ(token->id(), Constants::TOKEN_COIN_RUBY);
    EXPECT_EQ(token->targetType(), Constants::TOKEN_TYPE_COIN);
    EXPECT_EQ(token->targetId(), 1);
    EXPECT_FALSE(token->enabled());

    ASSERT_NE(token->graphic(), nullptr);
    EXPECT_EQ(token->graphic()->numFrames(), 2);
    EXPECT_FALSE(token->graphic()->touchable());
    ASSERT_NE(token->glitter(), nullptr);
    EXPECT_EQ(token->glitter()->texture(), glitterTexture.get());
    // The pivot is the middle of the 32 x 16 texture, so the glitter turns and scales about its
    // centre.
    EXPECT_EQ(token->glitter()->pivotX(), 16);
    EXPECT_EQ(token->glitter()->pivotY(), 8);
    EXPECT_FALSE(token->glitter()->touchable());
    ASSERT_NE(token->glitterTween(), nullptr);
    EXPECT_EQ(token->glitterTween()->target(), token->glitter());
    EXPECT_EQ(token->glitterTween()->totalTime(), 1);

    EXPECT_FALSE(token->visible());
    EXPECT_FALSE(token->graphic()->visible());
    EXPECT_FALSE(token->glitter()->visible());
    // Comparing addresses shows that the token shares the list instead of holding a copy.
    EXPECT_EQ(token->sounds().data(), definitions.back()->sounds.data()) << "the definition's one list";
    EXPECT_EQ(token->sounds().size(), 2u);
}

TEST_F(TokenFactoryTest, TheGoldfishsDefinitionMakesAGoldfish) {
    const auto goldfish = make(Constants::TOKEN_COIN_GOLDFISH, Constants::TOKEN_TYPE_COIN, "6");
    const auto* made = dynamic_cast<Goldfish*>(goldfish.get());
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->jumping());
}

TEST_F(TokenFactoryTest, TheTargetIdIsTheTextsNumberCutToAWholeOneAndZeroForNoNumber) {
    struct Case {
        const char* text;
        int id;
    };
    // Spaces around the number are ignored, but any other trailing text makes it no number, so
    // "3abc" gives 0 and not 3. The fraction is cut toward zero: -1.5 gives -1, where rounding
    // down would give -2. A value too large for an int, such as 1e20, gives 0 as well.
    const Case cases[] = {{"3", 3},   {" 7 ", 7},  {"2.9", 2},  {"-1.5", -1}, {"", 0},
                          {"abc", 0}, {"3abc", 0}, {"1e20", 0}, {"nan", 0}};
    for (const Case& c : cases) EXPECT_EQ(TokenFactory::targetIdOf(c.text), c.id) << '"' << c.text << '"';
}

}   // namespace
