#include "tidewhistle/tokens/Token.h"

#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"

namespace tidewhistle {

using platform::scene::Point;
using platform::scene::Rectangle;

Token::Token()
    : _boundingBox(ObjectPoolManager::instance().getObject<Rectangle>(Game::POOL_RECTANGLE)),
      _velocity(ObjectPoolManager::instance().getObject<Point>(Game::POOL_POINT)) {
    *_velocity = Point{};
}

// A token that was never disposed leaves its point and rectangle to their pools, which own them.
Token::~Token() = default;

void Token::setGraphic(std::unique_ptr<platform::scene::MovieClip> graphic) {
    _graphic = std::move(graphic);
}

void Token::setGlitter(std::unique_ptr<platform::scene::Image> glitter) {
    _glitter = std::move(glitter);
}

void Token::setGlitterTween(std::unique_ptr<platform::scene::Tween> tween) {
    _glitterTween = std::move(tween);
}

void Token::setVisible(bool visible) {
    _visible = visible;
    if (_graphic) _graphic->setVisible(visible);
    if (_glitter) _glitter->setVisible(visible && _doGlitter);
}

void Token::setVelocity(double x, double y) {
    *_velocity = Point{x, y};
}

double Token::x() const {
    return _graphic ? _graphic->x() : 0;
}

double Token::y() const {
    return _graphic ? _graphic->y() : 0;
}

void Token::setX(double x) {
    if (_graphic) _graphic->setX(x);
    if (_doGlitter && _glitter) _glitter->setX(x);
}

void Token::setY(double y) {
    if (_graphic) _graphic->setY(y);
    if (_doGlitter && _glitter) _glitter->setY(y - 0.5 * (_graphic ? _graphic->height() : 0));
}

double Token::rotation() const {
    return _graphic ? _graphic->rotation() : 0;
}

void Token::setRotation(double radians) {
    if (_graphic) _graphic->setRotation(radians);
}

// left = x - pivotX * scaleX, top = y - pivotY * scaleY, and the drawn size (which already holds the scale and
// the rotation) times the scale once more: a clip at scale 2 gets a box twice its drawn size, reaching right and
// down from its drawn top-left corner; a rotated clip the size of its rotated outline, from the unrotated pivot.
void Token::computeBoundingBox() {
    if (!_graphic) return;
    const platform::scene::MovieClip& clip = *_graphic;
    *_boundingBox = Rectangle{clip.x() - clip.pivotX() * clip.scaleX(), clip.y() - clip.pivotY() * clip.scaleY(),
                              clip.width() * clip.scaleX(), clip.height() * clip.scaleY()};
}

void Token::dispose() {
    if (_graphic) _graphic->dispose();
    ObjectPoolManager& pools = ObjectPoolManager::instance();
    if (_velocity) pools.returnObject(Game::POOL_POINT, _velocity);
    if (_boundingBox) pools.returnObject(Game::POOL_RECTANGLE, _boundingBox);
    _velocity = nullptr;
    _boundingBox = nullptr;
}

}   // namespace tidewhistle
