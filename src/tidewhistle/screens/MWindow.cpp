/*
 * Lays out three buttons in a bottom group and two side buttons directly in the window. Creation
 * fixes the row in base units inside the group; each layout then scales and places the group, and
 * sets the side buttons by its resulting height.
 */
#include "tidewhistle/screens/MWindow.h"

namespace tidewhistle {

using ostrane::ExtButton;

namespace {

// How far the side buttons reach down over the bottom group, in base units.
constexpr double RIGHT_B_OVERLAP = 90;
constexpr double LEFT_B_OVERLAP = 50;

}   // namespace

MWindow::MWindow() = default;

MWindow::~MWindow() = default;

void MWindow::init() {
    ManagedWindow::init();
    _bottom = std::make_unique<platform::scene::Sprite>();
    _bottom->setName("bottom");
    addChild(_bottom.get());

    ExtButton& center = hangButton(_centerButton, 1, "centerButton");
    ExtButton& left = hangButton(_leftButton, 2, "leftButton");
    // The row is built left to right, each x being the sum of the widths before it, so the left
    // button must exist first.
    center.setX(ownWidth(left));
    ExtButton& right = hangButton(_rightButton, 3, "rightButton");
    right.setX(ownWidth(left) + ownWidth(center));

    _rightButtonB = makeScreenButton(4, "rightButtonB");
    addChild(_rightButtonB.get());
    _leftButtonB = makeScreenButton(5, "leftButtonB");
    addChild(_leftButtonB.get());

    for (ExtButton* button : {_leftButton.get(), _centerButton.get(), _rightButton.get()})
        button->setLabelFormat(textFormatMedium());
    for (ExtButton* button : {_rightButtonB.get(), _leftButtonB.get()}) button->setLabelFormat(textFormatSmall());
}

ExtButton& MWindow::hangButton(std::unique_ptr<ExtButton>& slot, int skin, const char* name) {
    slot = makeScreenButton(skin, name);
    _bottom->addChild(slot.get());
    // The negative y puts the button's bottom edge at the group's y of 0, which the layout sets on
    // the stage's bottom edge, whatever the button's height.
    slot->setY(-ownHeight(*slot));
    return *slot;
}

void MWindow::adjustContent() {
    ManagedWindow::adjustContent();
    if (!_bottom) return;
    const double f = windowScale();
    const double rowWidth = ownWidth(*_leftButton) + ownWidth(*_centerButton) + ownWidth(*_rightButton);
    _bottom->setScale(f);
    _bottom->setPosition((stageWidth() - rowWidth * f) / 2, stageHeight());
    // Read after the scaling, because the side buttons' placement uses this height without
    // multiplying it by the scale.
    const double bottomHeight = _bottom->height();
    placeSideButton(*_rightButtonB, stageWidth() - ownWidth(*_rightButtonB) * f, RIGHT_B_OVERLAP, bottomHeight);
    placeSideButton(*_leftButtonB, 0, LEFT_B_OVERLAP, bottomHeight);
}

// A side button sits on the bottom group, reaching down over it by `overlap` base units.
void MWindow::placeSideButton(ExtButton& button, double x, double overlap, double bottomHeight) {
    const double f = windowScale();
    button.setScale(f);
    // At scale 1 on a stage 800 high, a group 100 high, a button 120 high and an overlap of 50
    // give y = 630: the button ends at 750, 50 below the group's top.
    button.setPosition(x, stageHeight() - bottomHeight - ownHeight(button) * f + overlap * f);
}

void MWindow::dispose() {
    // The buttons go before the group that is the parent of three of them.
    for (auto* button : {&_leftButton, &_centerButton, &_rightButton, &_rightButtonB, &_leftButtonB}) release(*button);
    release(_bottom);
    ManagedWindow::dispose();
}

}   // namespace tidewhistle
