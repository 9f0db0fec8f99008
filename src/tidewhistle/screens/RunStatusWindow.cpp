/*
 * Adds a centred title field to the standard buttons of MWindow. The field is created empty in
 * init, placed 40 base units below the top by placeAtTop, and released before the base disposes.
 */
#include "tidewhistle/screens/RunStatusWindow.h"

namespace tidewhistle {

namespace {

constexpr double TITLE_WIDTH = 1000;
constexpr double TITLE_HEIGHT = 100;
constexpr double TITLE_TOP = 40;

}   // namespace

void RunStatusWindow::init() {
    MWindow::init();
    _titleTextField = makeTextField("titleTextField", TITLE_WIDTH, TITLE_HEIGHT, textFormatLarge());
    addChild(_titleTextField.get());
}

void RunStatusWindow::adjustContent() {
    MWindow::adjustContent();
    if (_titleTextField) placeAtTop(*_titleTextField, TITLE_TOP);
}

void RunStatusWindow::dispose() {
    release(_titleTextField);
    MWindow::dispose();
}

}   // namespace tidewhistle
