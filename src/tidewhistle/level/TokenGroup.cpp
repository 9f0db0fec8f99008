/*
 * Keeps a list of tokens, one rectangle around them and one enabled flag for a section's collision
 * tests and display. Adding a token links it to the group and computes the token's own box, but
 * the group's box changes only in computeBoundingBox, so that call belongs after the last
 * addition. The display calls pass the tokens' graphics to a container the caller supplies, and
 * dispose leaves the group empty for its next use.
 */
#include "tidewhistle/level/TokenGroup.h"

#include "ostrane/UniformRandom.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Rectangle.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"
#include "tidewhistle/tokens/Token.h"

#include <algorithm>

namespace tidewhistle {

using platform::scene::Rectangle;

TokenGroup::TokenGroup() : _boundingBox(ObjectPoolManager::instance().getObject<Rectangle>(Game::POOL_RECTANGLE)) {
    *_boundingBox = Rectangle{};
}

// The rectangle stays with its pool, which owns it; groups live as long as their own pool.
TokenGroup::~TokenGroup() = default;

void TokenGroup::setEnabled(bool enabled) {
    _enabled = enabled;
    for (auto token = _tokens.rbegin(); token != _tokens.rend(); ++token) {
        (*token)->setEnabled(enabled);
        platform::scene::MovieClip* clip = (*token)->graphic();
        if (!enabled || (*token)->targetType() != Constants::TOKEN_TYPE_HAZARD || !clip) continue;
        const double r = ostrane::UniformRandom::instance().getNumber();
        // The cast drops the fraction: with 8 frames, r = 0.7 gives 5.6 and so frame 5. An r below
        // 1 keeps the index below numFrames.
        clip->setCurrentFrame(static_cast<int>(r * clip->numFrames()));
    }
}

void TokenGroup::addToken(Token* token) {
    _tokens.push_back(token);
    token->setGroup(this);
    token->computeBoundingBox();
}

void TokenGroup::removeToken(Token* token) {
    const auto found = std::find(_tokens.rbegin(), _tokens.rend(), token);
    if (found == _tokens.rend()) return;
    // A reverse iterator's base lies one past its element, so the base of the next one is the
    // element itself: in [a, b, a], removing a erases index 2.
    _tokens.erase(std::next(found).base());
    token->setGroup(nullptr);
}

void TokenGroup::computeBoundingBox() {
    Rectangle box;
    for (const Token* token : _tokens) box = box.unionWith(token->boundingBox());
    *_boundingBox = box.isEmpty() ? Rectangle{} : box;   // members without area add nothing
}

void TokenGroup::addToContainer(platform::scene::DisplayObjectContainer& container) {
    for (Token* token : _tokens) {
        if (token->graphic()) container.addChild(token->graphic());
        if (token->doGlitter() && token->glitter()) container.addChild(token->glitter());
    }
}

void TokenGroup::removeFromContainer(platform::scene::DisplayObjectContainer& container) {
    for (auto token = _tokens.rbegin(); token != _tokens.rend(); ++token) {
        if ((*token)->graphic()) container.removeChild((*token)->graphic());
        // Tests the same flag as addToContainer, so doGlitter must not change in between, or the
        // glitter would stay behind.
        if ((*token)->doGlitter() && (*token)->glitter()) container.removeChild((*token)->glitter());
    }
}

void TokenGroup::dispose() {
    while (!_tokens.empty()) {
        _tokens.back()->setGroup(nullptr);
        _tokens.pop_back();
    }
    *_boundingBox = Rectangle{};
}

}   // namespace tidewhistle
