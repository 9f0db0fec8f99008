#include "tidewhistle/screens/MainMenuWindow.h"

#include "ostrane/TextManager.h"
#include "tidewhistle/AppMetadata.h"
#include "tidewhistle/Constants.h"

#include <algorithm>

namespace tidewhistle {

namespace {

constexpr double HORIZON = 400;   // base units from the top
constexpr double TITLE_WIDTH = 1000;
constexpr double TITLE_HEIGHT = 140;
constexpr double TITLE_TOP = 90;
constexpr double TITLE_SCALE = 1.5;

// Paints a quad from its top colour to its bottom colour.
void paintVertically(platform::scene::Quad& quad, std::uint32_t top, std::uint32_t bottom) {
    quad.setVertexColor(0, top);
    quad.setVertexColor(1, top);
    quad.setVertexColor(2, bottom);
    quad.setVertexColor(3, bottom);
}

} // namespace

void MainMenuWindow::init() {
    MWindow::init();
    buildBackground();
    _titleTextField = makeTextField("titleTextField", TITLE_WIDTH, TITLE_HEIGHT, textFormatLarge());
    _titleTextField->setText(ostrane::TextManager::instance().getText("menu.t0001"));
    addChild(_titleTextField.get());

    _leftButtonC = makeScreenButton(5, "leftButtonC");
    _leftButtonC->setLabelFormat(textFormatSmall());
    _leftButtonC->setVisible(AppMetadata::instance().totalUpTime() > MORE_GAMES_MIN_APP_UP_TIME);
    addChild(_leftButtonC.get());
}

// A sunset sky over the sea, in the base resolution; scaled to cover the stage.
void MainMenuWindow::buildBackground() {
    _background = std::make_unique<platform::scene::Sprite>();
    _background->setTouchable(false);
    _sky = std::make_unique<platform::scene::Quad>(Constants::BASE_RESOLUTION_WIDTH, HORIZON);
    paintVertically(*_sky, 0xE8704F, 0xFFD58E);
    _sea = std::make_unique<platform::scene::Quad>(Constants::BASE_RESOLUTION_WIDTH,
                                                   Constants::BASE_RESOLUTION_HEIGHT - HORIZON);
    _sea->setY(HORIZON);
    paintVertically(*_sea, 0x2C9AB0, 0x0E3F5E);
    _background->addChild(_sky.get());
    _background->addChild(_sea.get());
    addChildAt(_background.get(), 0);
}

void MainMenuWindow::adjustContent() {
    MWindow::adjustContent();
    if (!_background) return;
    _background->setScale(std::max(stageWidth() / Constants::BASE_RESOLUTION_WIDTH,
                                   stageHeight() / Constants::BASE_RESOLUTION_HEIGHT));
    placeAtTop(*_titleTextField, TITLE_TOP, TITLE_SCALE);
    _leftButtonC->setScale(windowScale());
    _leftButtonC->setPosition(0, _leftButtonB->y() - _leftButtonC->height());
}

void MainMenuWindow::dispose() {
    release(_sky);
    release(_sea);
    release(_background);
    release(_titleTextField);
    release(_leftButtonC);
    MWindow::dispose();
}

} // namespace tidewhistle
