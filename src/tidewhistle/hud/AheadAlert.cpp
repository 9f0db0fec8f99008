/*
 * Lets the HUD place a pooled image as a marker; the position is kept in the image itself, so init
 * must run before any position is read or set.
 */
#include "tidewhistle/hud/AheadAlert.h"

#include "platform/scene/Image.h"
#include "tidewhistle/hud/HudImage.h"

namespace tidewhistle {

void AheadAlert::init(int tokenId, platform::scene::Texture* texture) {
    _targetType = tokenId;
    // A marker starts idle, until setTarget is called.
    _target = nullptr;
    _graphic = &HudImage::take(texture);
    _graphic->setName("aheadAlert");
    _graphic->setPivotX(_graphic->width());
    _graphic->setPivotY(_graphic->height() / 2);
}

double AheadAlert::x() const {
    return _graphic->x();
}

void AheadAlert::setX(double x) {
    _graphic->setX(x);
}

double AheadAlert::y() const {
    return _graphic->y();
}

void AheadAlert::setY(double y) {
    _graphic->setY(y);
}

}   // namespace tidewhistle
