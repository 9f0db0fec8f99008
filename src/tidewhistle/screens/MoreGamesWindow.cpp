/*
 * Keeps a single button centred near the bottom edge of the stage, its size and distance following
 * the window scale.
 */
#include "tidewhistle/screens/MoreGamesWindow.h"

namespace tidewhistle {

namespace {

constexpr double BUTTON_CENTRE_ABOVE_BOTTOM = 60;

}   // namespace

void MoreGamesWindow::init() {
    ManagedWindow::init();
    _button = makeScreenButton(4, "button1");
    _button->setLabelFormat(textFormatMedium());
    _button->setPivotX(ownWidth(*_button) / 2);
    _button->setPivotY(ownHeight(*_button) / 2);
    addChild(_button.get());
}

void MoreGamesWindow::adjustContent() {
    ManagedWindow::adjustContent();
    if (!_button) return;
    const double f = windowScale();
    _button->setScale(f);
    // The pivot set in init is the button's centre, so this places the centre: at f = 1.5 on a 960
    // high stage, y = 960 - 90 = 870.
    _button->setPosition(stageWidth() / 2, stageHeight() - BUTTON_CENTRE_ABOVE_BOTTOM * f);
}

void MoreGamesWindow::dispose() {
    release(_button);
    ManagedWindow::dispose();
}

}   // namespace tidewhistle
