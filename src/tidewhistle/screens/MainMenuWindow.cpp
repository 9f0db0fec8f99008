/*
 * Builds the main menu's children once and lays them out again whenever adjustContent runs. The
 * base init comes first, because dressButtons works on buttons the base class holds, and the
 * backdrop is then inserted at child indices 0 to 2, beneath what was already added. Layout mixes
 * two scales: the background and logo use the larger stage ratio, the extra button the smaller one
 * from windowScale. The base dispose runs last, after this class has released its own children.
 */
#include "tidewhistle/screens/MainMenuWindow.h"

#include "tidewhistle/AppMetadata.h"
#include "tidewhistle/Constants.h"

#include <algorithm>

namespace tidewhistle {

void MainMenuWindow::init() {
    MWindow::init();
    buildBackdrop();
    dressButtons();
    _leftButtonC = makeScreenButton(6, "leftButtonC");
    _leftButtonC->setLabelFormat(textFormatSmall());
    // Decided once per init, so passing the limit while the menu exists does not reveal the
    // button. The comparison is strict: exactly 120000 ms still hides it.
    _leftButtonC->setVisible(AppMetadata::instance().totalUpTime() > MORE_GAMES_MIN_APP_UP_TIME);
    addChild(_leftButtonC.get());
}

// A still backdrop at the bottom of the drawing order, then the logo and the pier in front of it.
void MainMenuWindow::buildBackdrop() {
    _background = std::make_unique<Background>(0, 0, 0, 0);
    _background->setTouchable(false);
    _background->update(0, 0);
    addChildAt(_background.get(), 0);

    _logo = std::make_unique<platform::scene::Image>(screenTexture("game_logo"));
    _logo->setPivotX(ownWidth(*_logo) / 2);
    _logo->setPivotY(ownHeight(*_logo) / 2);
    _logo->setTouchable(false);
    addChildAt(_logo.get(), 1);
    _foreground = std::make_unique<platform::scene::Image>(screenTexture("main_menu_background"));
    _foreground->setTouchable(false);
    addChildAt(_foreground.get(), 2);
}

void MainMenuWindow::dressButtons() {
    _leftButton->setLabelFormat(textFormatLarge());
    _leftButton->setIcon(screenTexture("awards_button_icon"));
    _leftButton->setDownIcon(screenTexture("awards_button_icon_down"));
    _rightButton->setLabelFormat(textFormatLarge());
    _rightButton->setIcon(screenTexture("shop_button_icon"));
    _rightButton->setDownIcon(screenTexture("shop_button_icon_down"));
    _rightButtonB->setLabelFormat(textFormatMedium());
    _rightButtonB->setIcon(screenTexture("get_more_button_icon"));
    _rightButtonB->setIconPosition(platform::ui::Button::IconPosition::TOP);
    _rightButtonB->setVerticalAlign(platform::scene::VAlign::BOTTOM);
    _rightButtonB->setPadding({.bottom = 10});
    _leftButtonB->setLabelFormat(textFormatMedium());
    _leftButtonB->setIcon(screenTexture("settings_tab_icon"));
}

void MainMenuWindow::adjustContent() {
    MWindow::adjustContent();
    // Nothing is laid out before init has built the children; the background stands for all of
    // them.
    if (!_background) return;
    // The larger ratio leaves no uncovered strip, at the price of overflow on one axis. A 2048 x
    // 1536 stage gives max(1.80, 2.4) = 2.4.
    const double cover =
        std::max(stageWidth() / Constants::BASE_RESOLUTION_WIDTH, stageHeight() / Constants::BASE_RESOLUTION_HEIGHT);
    _background->setScale(cover);
    _background->setPosition(0, 0);

    _foreground->setScale(stageWidth() / std::max(ownWidth(*_foreground), 1.0));
    // height() is read after the scaling above, so the bottom edges meet; the logo below in turn
    // needs this y.
    _foreground->setPosition(0, stageHeight() - _foreground->height());
    _logo->setScale(cover);
    _logo->setPosition(stageWidth() / 2, _foreground->y() / 2);

    _leftButtonC->setScale(windowScale());
    _leftButtonC->setPosition(0, 0);
}

void MainMenuWindow::dispose() {
    release(_background);
    release(_logo);
    release(_foreground);
    release(_leftButtonC);
    MWindow::dispose();
}

}   // namespace tidewhistle
