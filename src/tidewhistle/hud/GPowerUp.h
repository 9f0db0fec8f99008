#pragma once
#include "ostrane/ExtButton.h"
#include "platform/scene/Image.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"

#include <array>
#include <memory>

namespace platform::scene {
class Event;
class Texture;
}   // namespace platform::scene

namespace tidewhistle {

// One round button of the power-up bar, its origin at its centre: a pie gauge of the power-up's time left over a
// dark disc, the power-up's icon under a glassy face that takes the taps, pips for its bought upgrades and a badge
// with the player's stock of it. A tap spends one from stock and starts the power-up.
class GPowerUp final : public platform::scene::Sprite {
public:
    // Its textures from the HUD atlas; any of them may be none (its lookup has said so).
    struct Looks {
        platform::scene::Texture* background = nullptr;   // a left half-disc, its straight edge on its right
        platform::scene::Texture* filler = nullptr;       // the same shape in the power-up's colour
        platform::scene::Texture* icon = nullptr;
        platform::scene::Texture* face = nullptr;
        platform::scene::Texture* faceDown = nullptr;
        platform::scene::Texture* pip = nullptr;
        platform::scene::Texture* badge = nullptr;
    };

    GPowerUp();
    ~GPowerUp() override;

    // Builds the parts bottom to top; stock 0 (no badge), a full gauge, no pips.
    void init(int powerUpId, const Looks& looks, int fillColor);

    int powerUpId() const { return _powerUpId; }
    int fillColor() const { return _fillColor; }   // kept for the power-up, not drawn
    // 0 is a full disc, 1 an empty one: the filling gives way clockwise from the top. A value outside 0..1 is
    // held at the nearer end, and one that is no number counts as 1.
    void setProgress(double progress);
    int quantity() const { return _quantity; }
    void setQuantity(int quantity);   // the badge shows a stock other than 0
    // One pip per bought upgrade (every level above the base one), five at most, around the bottom of the disc.
    void setupUpgrades(int activeUpgradesCount);

    static constexpr double TOUCH_WIDTH = 150;
    static constexpr double TOUCH_HEIGHT = 150;
    static constexpr double PI = 3.14159;   // the bar's own rounded constant for its angles

private:
    void onTouch(platform::scene::Event& event);

    static constexpr int MAX_PIPS = 5;
    static constexpr double PIP_DISTANCE = 51;   // from the centre
    static constexpr double PIP_STEP = PI / 9;   // clockwise from straight below the centre
    static constexpr double BADGE_X = 50;
    static constexpr double BADGE_Y = 30;

    int _powerUpId = -1;
    int _fillColor = 0;
    int _quantity = 0;
    // The halves of the gauge, each drawn at twice its texture's size about the middle of its straight edge, the
    // right ones mirrored; images of the image pool, kept for good.
    platform::scene::Image* _leftBackground = nullptr;
    platform::scene::Image* _leftFiller = nullptr;
    platform::scene::Image* _rightBackground = nullptr;
    platform::scene::Image* _rightFiller = nullptr;
    platform::scene::Image* _icon = nullptr;
    ostrane::ExtButton _face;
    platform::scene::Sprite _pips;   // flattened between redraws
    std::array<std::unique_ptr<platform::scene::Image>, MAX_PIPS> _pipImages;
    platform::scene::Image* _badgeBackground = nullptr;
    platform::scene::TextField _badgeText;
};

}   // namespace tidewhistle
