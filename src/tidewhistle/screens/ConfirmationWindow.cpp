/*
 * Builds a dialog of a stretched box, a message and a row of buttons, then lays it out from the
 * text's measured height. Setting a message runs the layout again, since a longer text needs a
 * taller box. Layout and message changes do nothing to the content until init has made it.
 */
#include "tidewhistle/screens/ConfirmationWindow.h"

#include <fmt/core.h>

#include <algorithm>

namespace tidewhistle {

namespace {

constexpr double BOX_WIDTH = 800;
constexpr double BOX_MARGIN = 130;   // besides the text and a button's height
constexpr double BUTTONS_ABOVE_BOTTOM = 80;
constexpr double MESSAGE_WIDTH = 700;
constexpr double MESSAGE_HEIGHT = 400;
constexpr double MESSAGE_RAISE = 60;
constexpr double BUTTON_WIDTH = 200;

// The box stretches the middle of its skin across; the buttons stretch theirs to their width.
platform::scene::ThreeSliceTextures slices(platform::scene::Texture* texture, double cap, double middle) {
    return {texture, cap, middle, platform::scene::ThreeSliceTextures::Direction::HORIZONTAL};
}

}   // namespace

// The count is clamped, so 0 gives one button and 5 gives three. The layout relies on at least
// one, as it measures the first.
ConfirmationWindow::ConfirmationWindow(int buttons) : _buttonCount(std::clamp(buttons, 1, MAX_BUTTONS)) {}

ConfirmationWindow::~ConfirmationWindow() = default;

void ConfirmationWindow::init() {
    ManagedWindow::init();
    _background = std::make_unique<platform::scene::ThreeSliceImage>(slices(screenTexture("dialog_skin"), 45, 65));
    _background->setTouchable(false);
    // Index 0 puts the box beneath the window's other children, so it cannot cover the text or the
    // buttons.
    addChildAt(_background.get(), 0);
    _messageTextField = makeTextField("messageTextField", MESSAGE_WIDTH, MESSAGE_HEIGHT, textFormatMedium());
    addChild(_messageTextField.get());
    for (int i = 1; i <= _buttonCount; ++i) {
        auto button = std::make_unique<ostrane::ExtButton>();
        button->setName(fmt::format("button{}", i));
        button->setUpSkin(slices(screenTexture("store_action_button_2_up"), 20, 6));
        button->setDownSkin(slices(screenTexture("store_action_button_2_down"), 20, 6));
        button->setLabelFormat(textFormatMedium());
        button->setWidth(BUTTON_WIDTH);
        // With the pivot in the middle, the layout's positions are button centres, not corners.
        button->setPivotX(BUTTON_WIDTH / 2);
        button->setPivotY(ownHeight(*button) / 2);
        addChild(button.get());
        _buttons.push_back(std::move(button));
    }
}

// The box fits the message's text and the buttons and is centred on the stage; the buttons share its width.
void ConfirmationWindow::adjustContent() {
    ManagedWindow::adjustContent();
    if (!_background) return;
    const double f = windowScale();
    const double width = stageWidth();
    const double height = stageHeight();
    // The measured text counts here, not the field's fixed height: a text 100 high and a button 60
    // high give 100 + 60 + 130 = 290 base units.
    const double boxHeight = _messageTextField->textBounds().height + ownHeight(*_buttons.front()) + BOX_MARGIN;
    _background->setWidth(BOX_WIDTH);
    _background->setHeight(boxHeight);
    _background->setScale(f);
    _background->setPosition((width - BOX_WIDTH * f) / 2, (height - boxHeight * f) / 2);
    _messageTextField->setScale(f);
    _messageTextField->setPosition((width - MESSAGE_WIDTH * f) / 2,
                                   (height - MESSAGE_HEIGHT * f) / 2 - MESSAGE_RAISE * f);
    // The box's y is already in stage units, so only the offset is scaled: for a box 290 high at
    // scale 0.5, the centres lie (290 - 80) * 0.5 = 105 below its top.
    const double buttonsY = _background->y() + (boxHeight - BUTTONS_ABOVE_BOTTOM) * f;
    const int count = static_cast<int>(_buttons.size());
    for (int i = 0; i < count; ++i) {
        _buttons[i]->setScale(f);
        // The centres divide the stage into equal gaps: on a stage 900 wide, two buttons stand at
        // 300 and 600.
        _buttons[i]->setPosition(width * (i + 1) / (count + 1), buttonsY);
    }
}

const std::string& ConfirmationWindow::message() const {
    // Being static, the empty text outlives the call, so the returned reference stays valid.
    static const std::string none;
    return _messageTextField ? _messageTextField->text() : none;
}

void ConfirmationWindow::setMessage(std::string message) {
    // A message given before the text field exists is dropped, not kept for later.
    if (!_messageTextField) return;
    _messageTextField->setText(std::move(message));
    adjustContent();
}

void ConfirmationWindow::dispose() {
    while (!_buttons.empty()) {
        // The button is released while the vector still owns it; pop_back then removes its slot.
        release(_buttons.back());
        _buttons.pop_back();
    }
    release(_messageTextField);
    release(_background);
    ManagedWindow::dispose();
}

}   // namespace tidewhistle
