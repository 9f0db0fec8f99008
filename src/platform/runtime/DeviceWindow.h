#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace platform::runtime {

class DeviceProfile;

// The screen of the device: an SDL window with its renderer, on the desktop (scaled down to fit, resizable) or
// on SDL's offscreen driver for headless screenshots. The stage keeps its pixels whatever the window's size: it is
// scaled down into a smaller window (the renderer's logical size) and sits at its own size in a larger one, and
// mouse coordinates arrive in stage pixels.
class DeviceWindow {
public:
    ~DeviceWindow();
    DeviceWindow(const DeviceWindow&) = delete;
    DeviceWindow& operator=(const DeviceWindow&) = delete;

    // Nothing, with the reason on stderr, when SDL cannot make the window or the renderer.
    static std::unique_ptr<DeviceWindow> openDesktop(const DeviceProfile& device, const std::string& title);
    static std::unique_ptr<DeviceWindow> openOffscreen(const DeviceProfile& device);

    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }

    double vsyncRate() const;                   // frames per second that presents keep to; 0 without vsync
    void setStageSize(int width, int height);   // each side from 1 to MAX_STAGE_SIDE

    static constexpr int MAX_STAGE_SIDE = 16384;
    // Writes what the renderer holds now (before it is presented) as a PNG file.
    bool capture(const std::filesystem::path& file) const;

private:
    DeviceWindow(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}
    static std::unique_ptr<DeviceWindow> open(int width, int height, Uint32 windowFlags, Uint32 rendererFlags,
                                              const std::string& title);
    void applyStageSize() const;

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    int _stageWidth = 1;
    int _stageHeight = 1;
};

}   // namespace platform::runtime
