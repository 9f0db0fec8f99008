#include "tidewhistle/level/StageSection.h"

#include "ostrane/UniformRandom.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/BackgroundLayer.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"
#include "tidewhistle/tokens/Token.h"

namespace tidewhistle {

using platform::scene::DisplayObjectContainer;
using platform::scene::Point;
using platform::scene::Rectangle;

namespace {

const std::vector<Point> NO_GROUND;
const std::vector<Rectangle> NO_DEATH_ZONES;

void giveBack(Rope* rope) {
    StageSectionFactory::instance().disposeRope(rope);
}

void giveBack(TokenGroup* group) {
    StageSectionFactory::instance().disposeTokenGroup(group);
}

}   // namespace

StageSection::StageSection()
    : _position(ObjectPoolManager::instance().getObject<Point>(Game::POOL_POINT)),
      _boundingBox(ObjectPoolManager::instance().getObject<Rectangle>(Game::POOL_RECTANGLE)), _ground(&NO_GROUND),
      _deathZones(&NO_DEATH_ZONES), _gameplayTime(&GameplayManager::instance().time()) {
    *_position = Point{};
    *_boundingBox = Rectangle{};
}

// The point and the rectangle stay with their pools, which own them; sections live as long as their own pool.
StageSection::~StageSection() {
    if (_enabled && GameplayManager::exists())
        GameplayManager::instance().removeEventListener(Constants::EVENT_PLAYER_POSITION_CHANGED, this,
                                                        &StageSection::onPlayerPositionChanged);
}

// Whatever the last use left: the factory sets everything anew.
void StageSection::reset() {
    _id = _buildId = _type = -1;
    *_position = Point{};
    _width = _height = 0;
    *_boundingBox = Rectangle{};
    _backgroundLayer = nullptr;
    _ground = &NO_GROUND;
    _deathZones = &NO_DEATH_ZONES;
}

void StageSection::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    GameplayManager& gameplay = GameplayManager::instance();
    if (enabled)
        gameplay.addEventListener(Constants::EVENT_PLAYER_POSITION_CHANGED, this,
                                  &StageSection::onPlayerPositionChanged);
    else
        gameplay.removeEventListener(Constants::EVENT_PLAYER_POSITION_CHANGED, this,
                                     &StageSection::onPlayerPositionChanged);
}

void StageSection::setPosition(double x, double y) {
    *_position = Point{x, y};
    if (_backgroundLayer) _backgroundLayer->setPosition(x, y);
}

// Rope boxes do not move once placed, so the box holds for the section's whole use.
void StageSection::computeBoundingBox() {
    Rectangle box{_position->x, _position->y, _width, _height};
    for (const Rope* rope : _ropes) box = box.unionWith(rope->boundingBox());
    *_boundingBox = box;
}

void StageSection::addRope(Rope* rope) {
    _ropes.push_back(rope);
}

void StageSection::addTokenGroup(TokenGroup* group) {
    _tokenGroups.push_back(group);
    const std::vector<Token*>& tokens = group->tokens();
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
        (*token)->setAnimator(&_tokenAnimator);
        _tokenAnimator.add((*token)->graphic());
        if ((*token)->doGlitter()) startGlitter(**token);
    }
    group->computeBoundingBox();
}

// From a speck, the glitter pulses up and back without end, each token at a pace, a size and a start of its own.
void StageSection::startGlitter(Token& token) {
    platform::scene::Image* glitter = token.glitter();
    platform::scene::Tween* tween = token.glitterTween();
    if (!glitter || !tween) return;
    ostrane::UniformRandom& random = ostrane::UniformRandom::instance();
    glitter->setScale(GLITTER_START_SCALE);
    tween->reset(glitter, GLITTER_PULSE_SECONDS + random.getNumber());
    tween->scaleTo(GLITTER_PULSE_SCALE + random.getNumber());
    tween->setRepeatCount(0);
    tween->setReverse(true);
    tween->setDelay(random.getNumber());
    _tokenAnimator.add(tween);
}

void StageSection::addToContainer(DisplayObjectContainer&, DisplayObjectContainer& backgroundLayer) {
    if (_backgroundLayer) backgroundLayer.addChild(_backgroundLayer);
}

void StageSection::removeFromContainer(DisplayObjectContainer& actionLayer, DisplayObjectContainer& backgroundLayer) {
    if (_backgroundLayer) backgroundLayer.removeChild(_backgroundLayer);
    for (auto rope = _ropes.rbegin(); rope != _ropes.rend(); ++rope) (*rope)->removeFromContainer(actionLayer);
    for (auto group = _tokenGroups.rbegin(); group != _tokenGroups.rend(); ++group)
        (*group)->removeFromContainer(actionLayer);
}

// Ropes and groups are shown when the view first meets them and dropped for good once it no longer does; the
// player's bounds are tested against the groups they meet. Each pass runs from the end of its list, so taking
// one out never skips its neighbour; a hit that ends the run may dispose of the section under way.
void StageSection::onPlayerPositionChanged(platform::scene::Event& event) {
    const auto* data = event.data<const PositionUpdateData>();
    GameplayManager& gameplay = GameplayManager::instance();
    const Rectangle& view = gameplay.camera().rect();
    DisplayObjectContainer& layer = gameplay.actionContainer();
    bool shown = false;
    for (std::size_t i = _ropes.size(); i-- > 0;) shown = showOrDrop(_ropes, i, view, layer) || shown;
    for (std::size_t i = _tokenGroups.size(); i-- > 0 && _enabled;) {
        if (i >= _tokenGroups.size()) continue;
        TokenGroup* group = _tokenGroups[i];
        shown = showOrDrop(_tokenGroups, i, view, layer) || shown;
        if (group->enabled() && data && data->bounds && data->bounds->intersects(group->boundingBox()))
            testTokens(*group, *data->bounds);
    }
    if (shown) gameplay.distributeLayers();
}

// A rope or group is shown the first time the view meets it; one that was shown and no longer meets the view
// leaves the display and the section, and goes back to its pool.
template <class Item>
bool StageSection::showOrDrop(std::vector<Item*>& items, std::size_t index, const Rectangle& view,
                              DisplayObjectContainer& layer) {
    Item* item = items[index];
    const bool inView = view.intersects(item->boundingBox());
    if (!item->enabled() && inView) {
        item->setEnabled(true);
        item->addToContainer(layer);
        return true;
    }
    if (item->enabled() && !inView) {
        item->setEnabled(false);
        item->removeFromContainer(layer);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        giveBack(item);
    }
    return false;
}

// Every hit is announced at once; a collectable token is then taken off the course, while a hazard stays and is
// met again at every event until the run clears its flag.
void StageSection::testTokens(TokenGroup& group, const Rectangle& bounds) {
    const std::vector<Token*>& tokens = group.tokens();
    for (std::size_t i = tokens.size(); i-- > 0 && _enabled;) {
        if (i >= tokens.size()) continue;
        Token* token = tokens[i];
        if (!token->enabled() || !bounds.intersects(token->boundingBox())) continue;
        LevelManager::instance().tokenCollided(token);
        if (token->targetType() == Constants::TOKEN_TYPE_HAZARD || token->group() != &group) continue;
        group.removeToken(token);
        StageSectionFactory::instance().disposeToken(token);
    }
}

void StageSection::update(double time, double deltaTime) {
    for (auto rope = _ropes.rbegin(); rope != _ropes.rend(); ++rope)
        if ((*rope)->enabled()) (*rope)->update(time, deltaTime);
    _tokenAnimator.advanceTime(_gameplayTime->deltaTime());
}

void StageSection::dispose() {
    _backgroundLayer = nullptr;
    StageSectionFactory& factory = StageSectionFactory::instance();
    while (!_ropes.empty()) {
        Rope* rope = _ropes.back();
        _ropes.pop_back();
        factory.disposeRope(rope);
    }
    _tokenGroups.clear();
    _tokenAnimator.purge();
    setEnabled(false);
}

}   // namespace tidewhistle
