#pragma once
#include "ostrane/IObjectFactory.h"
#include "platform/runtime/Singleton.h"
#include "tidewhistle/tokens/Token.h"

#include <memory>
#include <string_view>

namespace platform::scene {
class Texture;
}

namespace tidewhistle {

struct TokenDefinition;

// Makes the tokens of the course (coins, gems, pearls, goldfish, parrots, power-up pickups, hazards) for the token
// pools, one pool per token definition, the definition being the pool's argument; it keeps the glitter texture.
class TokenFactory final : public platform::runtime::Singleton<TokenFactory>,
                           public ostrane::IObjectFactory<Token, const TokenDefinition*> {
public:
    explicit TokenFactory(Lock) {}

    void init();   // first in the game's start-up: the glitter texture of "atlas2" at the content scale
    void useGlitterTexture(platform::scene::Texture* texture) { _glitterTexture = texture; }   // null: none

    // A Goldfish for the goldfish's definition, else a Token: its clip, glitter image and glitter tween made once
    // for all its uses, hidden. The definition outlives the token, which shares its list of sounds.
    std::unique_ptr<Token> createObject(const TokenDefinition* const& definition) override;

    // The target id of a definition's text: a number cut to a whole one, 0 for a text that is no number.
    static int targetIdOf(std::string_view text);

    static constexpr std::string_view GLITTER_TEXTURE = "token_glitter";
    static constexpr double GLITTER_TWEEN_SECONDS = 1;

private:
    platform::scene::Texture* _glitterTexture = nullptr;   // owned by its atlas
};

}   // namespace tidewhistle
