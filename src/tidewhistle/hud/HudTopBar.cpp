#include "tidewhistle/hud/HudTopBar.h"

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/scene/Texture.h"
#include "platform/ui/UiEvent.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/hud/HudImage.h"
#include "tidewhistle/states/GameStateManager.h"
#include "tidewhistle/util/Util.h"

#include <cmath>
#include <string>

namespace tidewhistle {

using platform::scene::Texture;

HudTopBar::Counter::Counter(std::string_view name)
    : field(COUNTER_WIDTH, COUNTER_HEIGHT, std::string(), std::string(Constants::FONT_1_MEDIUM),
            Constants::FONT_1_MEDIUM_HEIGHT, 0xFFFFFF) {
    field.setName(std::string(name));
    field.setHAlign(platform::scene::HAlign::RIGHT);
    field.setVAlign(platform::scene::VAlign::CENTER);
    field.setTouchable(false);
}

HudTopBar::HudTopBar() {
    _bar.setName("topBar");
    _bar.setTouchable(false);
    _menuButton.setName("menuButton");
}

void HudTopBar::init(platform::scene::DisplayObjectContainer& hud) {
    Texture* plank = HudImage::texture("hud_top_bar");
    if (plank) _bar.setTextures({plank, BAR_CAP, plank->width() - 2 * BAR_CAP});
    hud.addChild(&_bar);
    addCounter(hud, _distance, "distance_icon");
    addCounter(hud, _gold, "hud_gold_icon");
    addCounter(hud, _blackPearls, "hud_black_pearl_icon");
    for (Counter* counter : {&_distance, &_gold, &_blackPearls}) hud.addChild(&counter->field);
    _menuButton.setUpSkin(HudImage::texture("ingame_menu_button_up"));
    _menuButton.setDownSkin(HudImage::texture("ingame_menu_button_down"));
    _menuButton.validate();
    _menuButton.addEventListener(platform::ui::UiEvent::TRIGGERED, this, &HudTopBar::onTouchMenuButton);
    hud.addChild(&_menuButton);
}

// The icon goes on the plank now; its counter's box comes above every icon.
void HudTopBar::addCounter(platform::scene::DisplayObjectContainer& hud, Counter& counter, std::string_view iconName) {
    counter.icon = &HudImage::take(HudImage::texture(iconName));
    counter.icon->setName(std::string(counter.field.name()) + "Icon");
    counter.icon->setPivotY(counter.icon->height() / 2);
    hud.addChild(counter.icon);
}

// Each counter's slot holds its icon at the left and its number against the right; the slots stand side by side
// against the right edge, so the counters stay on the screen however narrow the HUD is.
void HudTopBar::layout(double hudWidth) {
    _bar.setWidth(hudWidth);
    const double middle = _bar.height() / 2;
    double right = hudWidth - MARGIN - 2 * SLOT_WIDTH;
    for (Counter* counter : {&_distance, &_gold, &_blackPearls}) {
        counter->field.setPosition(right - COUNTER_WIDTH, middle - COUNTER_HEIGHT / 2);
        counter->icon->setPosition(right - SLOT_WIDTH + ICON_GAP, middle);
        right += SLOT_WIDTH;
    }
    _menuButton.setPosition(MARGIN, MARGIN / 2);
}

void HudTopBar::showDistance(double metres) {
    show(_distance, static_cast<std::int64_t>(metres), " m");
}

void HudTopBar::showCoins(int value) {
    show(_gold, value, "");
}

void HudTopBar::showBlackPearls(int count) {
    show(_blackPearls, count, "");
}

void HudTopBar::show(Counter& counter, std::int64_t value, std::string_view unit) {
    if (counter.shown == value) return;
    counter.shown = value;
    counter.field.setText(Util::formatInt(value).append(unit));
}

// The state machine ignores the push during a transition or with the pause menu already stacked.
void HudTopBar::onTouchMenuButton(platform::scene::Event&) {
    GameStateManager::instance().pushState(Constants::GAME_STATE_INGAME_MENU);
}

}   // namespace tidewhistle
