#include "platform/runtime/DeviceWindow.h"

#include "platform/codec/Report.h"
#include "platform/runtime/DeviceProfile.h"

#include <SDL_image.h>

#include <algorithm>

namespace platform::runtime {
namespace {

// Part of the desktop's usable area a window may take, leaving room for its frame.
constexpr double DESKTOP_SHARE = 0.9;

// The profile's resolution, scaled down (never up) to fit the desktop, keeping its aspect.
SDL_Point desktopWindowSize(const DeviceProfile& device) {
    SDL_Rect usable{0, 0, device.screenWidth(), device.screenHeight()};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {device.screenWidth(), device.screenHeight()};
    double scale = std::min(
        {1.0, DESKTOP_SHARE * usable.w / device.screenWidth(), DESKTOP_SHARE * usable.h / device.screenHeight()});
    return {std::max(1, static_cast<int>(device.screenWidth() * scale)),
            std::max(1, static_cast<int>(device.screenHeight() * scale))};
}

}   // namespace

DeviceWindow::~DeviceWindow() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
}

std::unique_ptr<DeviceWindow> DeviceWindow::open(int width, int height, Uint32 windowFlags, Uint32 rendererFlags,
                                                 const std::string& title) {
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
    if (!window) {
        codec::report("Runtime", "cannot open a {}x{} window: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | (rendererFlags & SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
        codec::report("Runtime", "cannot make a renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<DeviceWindow>(new DeviceWindow(window, renderer));
}

// Vsync where the renderer offers it, so presents keep to the display's refresh.
std::unique_ptr<DeviceWindow> DeviceWindow::openDesktop(const DeviceProfile& device, const std::string& title) {
    auto size = desktopWindowSize(device);
    auto screen =
        open(size.x, size.y, SDL_WINDOW_RESIZABLE, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, title);
    if (screen) screen->setStageSize(device.screenWidth(), device.screenHeight());
    return screen;
}

std::unique_ptr<DeviceWindow> DeviceWindow::openOffscreen(const DeviceProfile& device) {
    auto screen =
        open(device.screenWidth(), device.screenHeight(), SDL_WINDOW_HIDDEN, SDL_RENDERER_SOFTWARE, device.name());
    if (screen) screen->setStageSize(device.screenWidth(), device.screenHeight());
    return screen;
}

// The display's refresh rate when the renderer waits for it on present; 0 without vsync, or when the display
// does not say its rate (a frame limiter then has to pace the frames).
double DeviceWindow::vsyncRate() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0) return 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void DeviceWindow::setStageSize(int width, int height) {
    _stageWidth = std::clamp(width, 1, MAX_STAGE_SIDE);
    _stageHeight = std::clamp(height, 1, MAX_STAGE_SIDE);
    applyStageSize();
}

// A stage as large as the output in one direction is scaled down into it, letterboxed. A smaller one is drawn at
// its own size in the middle, never blown up: at a scale above 1 every copy is that much larger in pixels, and a
// tiny stage (`resize 1 1`) would have the software renderer make pictures of hundreds of gigabytes.
void DeviceWindow::applyStageSize() const {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    if (_stageWidth >= outputWidth || _stageHeight >= outputHeight) {
        SDL_RenderSetLogicalSize(_renderer, _stageWidth, _stageHeight);
        return;
    }
    SDL_RenderSetLogicalSize(_renderer, outputWidth, outputHeight);
    const SDL_Rect middle{(outputWidth - _stageWidth) / 2, (outputHeight - _stageHeight) / 2, _stageWidth,
                          _stageHeight};
    SDL_RenderSetViewport(_renderer, &middle);
}

// Reads the whole output, letterbox bars included: the stage's placement is lifted for the read and put back.
bool DeviceWindow::capture(const std::filesystem::path& file) const {
    SDL_RenderSetLogicalSize(_renderer, 0, 0);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // Three bytes a pixel, as the PNG writer takes them without a converted copy of its own (a screen has no alpha).
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    bool saved = pixels &&
                 SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels, pixels->pitch) == 0 &&
                 IMG_SavePNG(pixels, file.c_str()) == 0;
    if (!saved) codec::report(file.string(), "cannot write the screenshot: {}", SDL_GetError());
    SDL_FreeSurface(pixels);
    applyStageSize();
    return saved;
}

}   // namespace platform::runtime
