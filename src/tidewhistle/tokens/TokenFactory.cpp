/*
 * Builds a complete, hidden token from a definition, so that later uses need not create its parts
 * again. The glitter texture must be set, by init or useGlitterTexture, before createObject runs:
 * each image is given the pointer held at that moment, and a later change affects only tokens made
 * afterwards.
 */
#include "tidewhistle/tokens/TokenFactory.h"

#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/tokens/Goldfish.h"
#include "tidewhistle/tokens/TokenDefinition.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tidewhistle {

void TokenFactory::init() {
    ManagerTrace::note("TokenFactory", ManagerTrace::INIT);   // the log shows the start-up order from here
    useGlitterTexture(GameAtlases::texture(Constants::ATLAS_2, GLITTER_TEXTURE));
}

std::unique_ptr<Token> TokenFactory::createObject(const TokenDefinition* const& definition) {
    std::unique_ptr<Token> token =
        definition->id == Constants::TOKEN_COIN_GOLDFISH ? std::make_unique<Goldfish>() : std::make_unique<Token>();
    token->setId(definition->id);
    token->setTargetType(definition->targetType);
    token->setTargetId(targetIdOf(definition->targetId));
    std::unique_ptr<platform::scene::MovieClip> clip = ClipFactory::instance().createObject(definition->clip);
    clip->setTouchable(false);
    token->setGraphic(std::move(clip));
    auto glitter = std::make_unique<platform::scene::Image>(_glitterTexture);
    glitter->setPivotX(glitter->width() / 2);
    glitter->setPivotY(glitter->height() / 2);
    glitter->setTouchable(false);
    // The tween takes the image's plain pointer, so it is made before the move below empties
    // glitter. The image itself stays where it is, and the token's member order destroys the tween
    // before the image.
    token->setGlitterTween(std::make_unique<platform::scene::Tween>(glitter.get(), GLITTER_TWEEN_SECONDS));
    token->setGlitter(std::move(glitter));
    token->setSounds(definition->sounds);
    // Comes after the clip and the glitter are attached, since setVisible passes the state on only
    // to parts that are present.
    token->setVisible(false);
    return token;
}

// " 12.9 " gives 12 and "-0.5" gives 0; "12px", "+5" and an empty text also give 0, so a result of
// 0 does not tell a written zero from an unusable text.
int TokenFactory::targetIdOf(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    const double whole = std::trunc(number);
    // Written as a negated range test so that "nan", which from_chars accepts, fails it too;
    // converting a double outside the range of int would be undefined.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(whole);
}

}   // namespace tidewhistle
