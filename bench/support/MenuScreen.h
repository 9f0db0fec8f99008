#pragma once
#include "tests/integration/HeadlessGame.h"

#include "platform/runtime/DeviceWindow.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/SdlRenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tidewhistle::bench {

// The real game booted headless and settled on its main menu, drawn on SDL's software renderer on the offscreen
// driver at the device's screen size, the way a screenshot run draws it: the runtime's clear, then the stage
// through the scene's SDL backend, then the present.
class MenuScreen {
public:
    explicit MenuScreen(const std::string& device);

    bool ready() const { return _backend != nullptr; }   // on the main menu, with a screen to draw on
    void frame();                                        // one frame of the game's loop
    void render();                                       // that frame drawn and presented
    HeadlessGame& game() { return _game; }

    SDL_Renderer* renderer() const { return _screen->renderer(); }
    const platform::scene::DrawList& lastFrame() const;
    std::uint32_t clearColor() const;

private:
    static constexpr int SETTLING_FRAMES = 120;   // the window's intro and the frame-rate toggling after it

    HeadlessGame _game;
    // Declared after the game, so they go first: GPU textures before their renderer, the screen before SDL.
    std::unique_ptr<platform::runtime::DeviceWindow> _screen;
    std::unique_ptr<platform::scene::SdlRenderBackend> _backend;
};

}   // namespace tidewhistle::bench
