/*
 * Boots the game on the named device, waits for the main menu and lets it settle, then opens an
 * offscreen window with a backend drawing to its renderer. Each failed step leaves the constructor
 * early with _backend still null, which is what ready() tests. render() and renderer() go through
 * _screen without a check, so ask ready() first.
 */
#include "MenuScreen.h"

#include "ostrane/Ostrane.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/scene/Stage.h"
#include "tidewhistle/Constants.h"

namespace tidewhistle::bench {

namespace {

HeadlessGameOptions onDevice(const std::string& device) {
    HeadlessGameOptions options;
    options.device = device;
    return options;
}

}   // namespace

MenuScreen::MenuScreen(const std::string& device) : _game(onDevice(device)) {
    if (!_game.runUntilState(Constants::GAME_STATE_MAIN_MENU)) return;
    // Runs before the video subsystem is added, so the settling frames need no screen.
    _game.frames(SETTLING_FRAMES);
    // Headless, the runtime starts SDL with the offscreen driver chosen but no video; a screenshot run adds it.
    const auto profile = platform::runtime::DeviceProfile::byName(device);
    if (!profile || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    _screen = platform::runtime::DeviceWindow::openOffscreen(*profile);
    if (_screen) _backend = std::make_unique<platform::scene::SdlRenderBackend>(_screen->renderer());
}

void MenuScreen::frame() {
    _game.frame();
}

void MenuScreen::render() {
    SDL_Renderer* renderer = _screen->renderer();
    // The clear uses the renderer's current draw colour, so black must be set before it.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ostrane::Ostrane::instance().stage().render(*_backend);
    SDL_RenderPresent(renderer);
}

const platform::scene::DrawList& MenuScreen::lastFrame() const {
    return ostrane::Ostrane::instance().stage().lastFrame();
}

std::uint32_t MenuScreen::clearColor() const {
    return ostrane::Ostrane::instance().stage().color();
}

}   // namespace tidewhistle::bench
