/*
 * Shows a back button in the top left corner and a centred title whose text is fixed at
 * construction but only reaches its field in init.
 */
#include "tidewhistle/screens/SmartTabbedWindow.h"

namespace tidewhistle {

namespace {

constexpr double MARGIN = 20;
constexpr double TITLE_WIDTH = 700;
constexpr double TITLE_HEIGHT = 100;

}   // namespace

SmartTabbedWindow::SmartTabbedWindow(std::string title) : _title(std::move(title)) {}

SmartTabbedWindow::~SmartTabbedWindow() = default;

void SmartTabbedWindow::init() {
    ManagedWindow::init();
    _backButton = makeScreenButton(6, "backButton");
    addChild(_backButton.get());
    _titleTextField = makeTextField("titleTextField", TITLE_WIDTH, TITLE_HEIGHT, textFormatLarge());
    _titleTextField->setText(_title);
    addChild(_titleTextField.get());
}

void SmartTabbedWindow::adjustContent() {
    ManagedWindow::adjustContent();
    // Both children are made together in init, so this one check also covers the title used below.
    if (!_backButton) return;
    const double f = windowScale();
    _backButton->setScale(f);
    _backButton->setPosition(MARGIN * f, MARGIN * f);
    // At the base width of 1136 the 700 wide title starts at x = 218, which leaves the corner to
    // the back button.
    placeAtTop(*_titleTextField, MARGIN);
}

void SmartTabbedWindow::dispose() {
    release(_backButton);
    release(_titleTextField);
    ManagedWindow::dispose();
}

}   // namespace tidewhistle
