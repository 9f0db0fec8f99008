/*
 * Builds one button from layered images and turns its state into a gauge of two rotating
 * half-discs, a badge and a fan of pips. init must come before the setters, which work on images
 * it creates. HUDManager passes progress, stock and upgrades in through those setters; a tap goes
 * the other way, through onTouch to the PowerUp, and its effect comes back by way of HUDManager's
 * listeners.
 */
#include "tidewhistle/hud/GPowerUp.h"

#include "platform/scene/Event.h"
#include "platform/ui/UiEvent.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/HudImage.h"
#include "tidewhistle/powerups/PowerUpManager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace tidewhistle {

using platform::scene::DisplayObject;
using platform::scene::Image;
using platform::scene::Texture;

namespace {

constexpr double BADGE_TEXT_WIDTH = 46;
// A bitmap font's box must hold its line height, about 1.45 times the font's size, or nothing is drawn.
constexpr double BADGE_TEXT_HEIGHT = Constants::FONT_1_MEDIUM_HEIGHT * 1.5;
constexpr double HALF_SCALE = 2;   // the halves' textures are drawn at twice their size

void centre(platform::scene::DisplayObject& object) {
    object.setPivotX(object.width() / 2);
    object.setPivotY(object.height() / 2);
}

// A half of the gauge: pivoted at the middle of its straight edge, drawn at twice its size, mirrored for the right.
Image& half(Texture* texture, bool right, std::string name) {
    // With the straight edge at x 0, a texture 30 wide reaches from -60 to 0, or from 0 to 60 when
    // the negative scale mirrors it.
    Image& image = HudImage::take(texture);
    image.setName(std::move(name));
    image.setPivotX(image.width());
    image.setPivotY(image.height() / 2);
    image.setScaleX(right ? -HALF_SCALE : HALF_SCALE);
    image.setScaleY(HALF_SCALE);
    return image;
}

}   // namespace

// The text box has a fixed size, so centring it once holds for any number it shows.
GPowerUp::GPowerUp()
    : _badgeText(BADGE_TEXT_WIDTH, BADGE_TEXT_HEIGHT, std::string(), std::string(Constants::FONT_1_MEDIUM),
                 Constants::FONT_1_MEDIUM_HEIGHT, 0xFFFFFF) {
    _pips.setTouchable(false);
    _badgeText.setTouchable(false);
    _pips.setName("pips");
    _badgeText.setName("badgeText");
    centre(_badgeText);
    _badgeText.setPosition(BADGE_X, BADGE_Y);
}

GPowerUp::~GPowerUp() = default;

void GPowerUp::init(int powerUpId, const Looks& looks, int fillColor) {
    _powerUpId = powerUpId;
    _fillColor = fillColor;
    setName("powerUp" + std::to_string(powerUpId));
    _leftBackground = &half(looks.background, false, "leftBackground");
    _leftFiller = &half(looks.filler, false, "leftFiller");
    _rightBackground = &half(looks.background, true, "rightBackground");
    _rightFiller = &half(looks.filler, true, "rightFiller");
    _icon = &HudImage::take(looks.icon);
    _icon->setName("icon");
    centre(*_icon);
    _face.setUpSkin(looks.face);
    _face.setDownSkin(looks.faceDown);
    _face.setMinTouchWidth(TOUCH_WIDTH);
    _face.setMinTouchHeight(TOUCH_HEIGHT);
    _face.setName("powerUpButton" + std::to_string(powerUpId));
    centre(_face);
    _face.addEventListener(platform::ui::UiEvent::TRIGGERED, this, &GPowerUp::onTouch);
    for (auto& pip : _pipImages) {
        // Made once and owned here, so setupUpgrades can detach the pips and add them again
        // without building new ones.
        pip = std::make_unique<Image>(looks.pip);
        pip->setTouchable(false);
        centre(*pip);
    }
    _badgeBackground = &HudImage::take(looks.badge);
    _badgeBackground->setName("badge");
    centre(*_badgeBackground);
    _badgeBackground->setPosition(BADGE_X, BADGE_Y);
    // The gauge depends on this layering: the right background must cover the left filler and lie
    // under the right filler.
    for (DisplayObject* part :
         std::initializer_list<DisplayObject*>{_leftBackground, _leftFiller, _rightBackground, _rightFiller, _icon,
                                               &_face, &_pips, _badgeBackground, &_badgeText})
        addChild(part);
    _quantity = 0;
    _badgeBackground->setVisible(false);
    _badgeText.setVisible(false);
    setProgress(0);
}

// Up to 0.5 the right filler turns clockwise off its own half and over the left filler: at 0.25 it
// has turned a quarter and the top right quarter is empty. Past 0.5 it is hidden and the left
// filler turns instead, slipping under the right background: at 0.75 only the top left quarter
// still shows, at 1 nothing.
void GPowerUp::setProgress(double progress) {
    // clamp would let a NaN through to the rotations, so it is caught first.
    const double p = std::isnan(progress) ? 1 : std::clamp(progress, 0.0, 1.0);
    const bool firstHalf = p <= 0.5;
    _rightFiller->setVisible(firstHalf);
    _rightFiller->setRotation(firstHalf ? 2 * PI * p : 0);
    _leftFiller->setRotation(firstHalf ? 0 : 2 * PI * (p - 0.5));
}

void GPowerUp::setQuantity(int quantity) {
    // The text is still empty at the initial stock of 0, but the badge is hidden then; the first
    // other stock differs and sets it.
    if (quantity != _quantity) _badgeText.setText(std::to_string(quantity));
    _quantity = quantity;
    _badgeBackground->setVisible(quantity != 0);
    _badgeText.setVisible(quantity != 0);
}

void GPowerUp::setupUpgrades(int activeUpgradesCount) {
    _pips.unflatten();
    _pips.removeChildren();
    // The count includes the base level: 3 gives two pips, 1 or 0 gives none.
    const int bought = std::clamp(activeUpgradesCount - 1, 0, MAX_PIPS);
    for (int k = 0; k < bought; ++k) {
        // With y pointing down, the first pip is at (0, 51) and the second, 20 degrees on, at
        // about (-17.4, 47.9).
        const double direction = PI / 2 + k * PIP_STEP;
        Image& pip = *_pipImages[static_cast<std::size_t>(k)];
        pip.setPosition(PIP_DISTANCE * std::cos(direction), PIP_DISTANCE * std::sin(direction));
        _pips.addChild(&pip);
    }
    _pips.flatten();
}

// A tap spends one from stock and switches the power-up on, whose enabled event reaches the HUD before this
// returns; with no stock, while the power-up is on or after the player's death it does nothing.
void GPowerUp::onTouch(platform::scene::Event& event) {
    event.stopPropagation();
    PowerUp* powerUp = PowerUpManager::instance().getPowerUp(_powerUpId);
    if (!powerUp || powerUp->consumableQuantity() <= 0 || powerUp->enabled() || GameplayManager::instance().died())
        return;
    // Spent before switching on, because HUDManager reads the stock during the enabled event: with
    // 3 in stock the badge must already show 2.
    powerUp->setConsumableQuantity(powerUp->consumableQuantity() - 1);
    powerUp->setEnabled(true);
}

}   // namespace tidewhistle
