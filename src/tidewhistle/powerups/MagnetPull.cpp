#include "tidewhistle/powerups/MagnetPull.h"

#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Image.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/tokens/Token.h"

#include <cmath>

namespace tidewhistle {

namespace {
constexpr int EXPECTED_PULLED = 64;   // room kept for a magnet's catch, so steady play takes no memory for it
}

MagnetPull::MagnetPull(platform::scene::EventDispatcher& magnet) : _magnet(magnet) {
    _tokens.reserve(EXPECTED_PULLED);
}

// Groups and tokens are searched from the last, so taking one out never skips its neighbour. A taken token stays
// on screen where it is and keeps its flag; belonging to no group, no section tests it any more.
void MagnetPull::capture(const StageSection& section, const platform::scene::Rectangle& box) {
    const std::vector<TokenGroup*>& groups = section.tokenGroups();
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (!(*group)->enabled() || !box.intersects((*group)->boundingBox())) continue;
        const std::vector<Token*>& members = (*group)->tokens();
        for (std::size_t i = members.size(); i-- > 0;) {
            Token& token = *members[i];
            if (pullable(token) && box.intersects(token.boundingBox())) take(**group, token);
        }
    }
}

bool MagnetPull::pullable(const Token& token) {
    return token.enabled() && token.targetType() == Constants::TOKEN_TYPE_COIN &&
           token.id() != Constants::TOKEN_COIN_GOLDFISH && token.id() != Constants::TOKEN_COIN_PARROT;
}

void MagnetPull::take(TokenGroup& group, Token& token) {
    group.removeToken(&token);
    _tokens.push_back(&token);
    if (!token.doGlitter()) return;
    if (platform::scene::Image* glitter = token.glitter()) glitter->setVisible(false);
    if (token.animator()) token.animator()->remove(token.glitterTween());
}

// From the last, as arriving tokens leave the list; a collision's listeners may change it, so every index is
// checked against the list as it is then.
void MagnetPull::chase(double x, double y, double dt) {
    for (std::size_t i = _tokens.size(); i-- > 0;) {
        if (i >= _tokens.size()) continue;
        if (step(*_tokens[i], x, y, dt)) arrive(i);
    }
}

// The speed grows by half the acceleration each second, the velocity always points at the player, and a step that
// would reach or pass the player is an arrival.
bool MagnetPull::step(Token& token, double x, double y, double dt) {
    const double dx = x - token.x();
    const double dy = y - token.y();
    const double distance2 = dx * dx + dy * dy;
    if (distance2 < HIT_DISTANCE) return true;
    const double angle = std::atan2(dy, dx);
    const platform::scene::Point& velocity = token.velocity();
    const double speed = std::hypot(velocity.x, velocity.y) + 0.5 * TOKEN_CHASE_ACCELERATION * dt;
    token.setVelocity(speed * std::cos(angle), speed * std::sin(angle));
    const double stepX = token.velocity().x * dt;
    const double stepY = token.velocity().y * dt;
    if (stepX * stepX + stepY * stepY >= distance2) return true;
    token.setX(token.x() + stepX);
    token.setY(token.y() + stepY);
    if (token.id() != Constants::TOKEN_COIN_WHITE_PEARL && token.id() != Constants::TOKEN_COIN_BLACK_PEARL)
        token.setRotation(token.rotation() + TOKEN_ROTATION_SPEED * dt);
    return false;
}

// An arrival is announced as a touch of the token, so it is scored like one, also after the player's death.
void MagnetPull::arrive(std::size_t index) {
    Token* token = _tokens[index];
    token->setVisible(false);
    _tokens.erase(_tokens.begin() + static_cast<std::ptrdiff_t>(index));
    if (token->id() == Constants::TOKEN_COIN_GOLD)
        _magnet.dispatchEventWith(Constants::EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON, token);
    LevelManager::instance().tokenCollided(token);
    StageSectionFactory::instance().disposeToken(token);
}

void MagnetPull::release() {
    StageSectionFactory& factory = StageSectionFactory::instance();
    while (!_tokens.empty()) {
        Token* token = _tokens.back();
        _tokens.pop_back();
        factory.disposeToken(token);
    }
}

}   // namespace tidewhistle
