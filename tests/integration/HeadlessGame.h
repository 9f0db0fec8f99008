#pragma once
#include "../support/TemporaryDirectory.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/DeviceWindow.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Singletons.h"
#include "platform/runtime/TimerScheduler.h"
#include "platform/services/ServiceHub.h"
#include "tidewhistle/App.h"
#include "tidewhistle/states/GameStateManager.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Where and as what the headless game runs.
struct HeadlessGameOptions {
    std::string device = "desktop";
    std::filesystem::path dataDir;        // empty: a fresh directory, removed at the end
    std::filesystem::path analyticsLog;   // empty: no log file
    std::filesystem::path assetsDir;      // empty: the built assets
};

// The real game booted in this process on a headless device with the built assets. Frames are driven the way
// the runtime's loop drives them (virtual clock, main-thread tasks, alerts, timers, the tilt, then the frame), one call
// at a time, so that a test or a benchmark can look at the game between frames. Everything is torn down at the end.
class HeadlessGame {
public:
    HeadlessGame() : HeadlessGame(HeadlessGameOptions()) {}
    explicit HeadlessGame(HeadlessGameOptions options) {
        if (options.dataDir.empty()) {
            _ownDataDir = std::make_unique<testsupport::TemporaryDirectory>("tw-game");
            options.dataDir = _ownDataDir->path();
        }
        platform::runtime::RuntimeOptions runtimeOptions;
        runtimeOptions.headless = true;
        runtimeOptions.device = options.device;
        runtimeOptions.dataDir = options.dataDir;
        runtimeOptions.assetsDir =
            options.assetsDir.empty() ? std::filesystem::path(TW_BINARY_DIR) / "assets" : options.assetsDir;
        runtimeOptions.analyticsLog = options.analyticsLog;
        auto& runtime = platform::runtime::Runtime::instance();
        if (!runtime.init(runtimeOptions) || !platform::services::ServiceHub::instance().init())
            throw std::runtime_error("the headless device cannot start");
        _app = std::make_unique<tidewhistle::App>(runtime);
        if (!_app->ready()) throw std::runtime_error("the game's settings cannot be used");
        // What the runtime's run() sends before the first frame.
        _app->onResize(runtime.fullScreenWidth(), runtime.fullScreenHeight());
        _app->onInvoke();
        _app->onActivate();
    }

    ~HeadlessGame() {
        _screen.reset();
        _app.reset();
        platform::runtime::Singletons::destroyAll();
    }

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    tidewhistle::App& app() { return *_app; }

    void frame() { frame(1 / platform::runtime::Runtime::instance().frameRate()); }

    // One frame that lasts the given time instead of the runtime's frame.
    void frame(double seconds) {
        platform::runtime::Clock::instance().advance(seconds * 1000);
        platform::runtime::MainThreadQueue::instance().drain();
        platform::runtime::NativeAlert::instance().update();
        platform::runtime::TimerScheduler::instance().update();
        auto& runtime = platform::runtime::Runtime::instance();
        if (auto sample = runtime.accelerometer().sample(runtime.millisecondsSinceStart()))
            _app->onAccelerometer(sample->x, sample->y, sample->z);
        _app->onFrame(seconds);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    // Runs frames until the state is on top with no transition running; false when it is not within the limit.
    bool runUntilState(std::string_view id, int frameLimit = 600) {
        for (int i = 0; i < frameLimit; ++i) {
            if (isCurrent(id)) return true;
            frame();
        }
        return isCurrent(id);
    }

    // Draws the stage as the device shows it now and writes it as a PNG file; false, with the reason on stderr, when
    // the offscreen screen cannot be opened or the file not written.
    bool screenshot(const std::filesystem::path& file) {
        if (!_screen) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
            _screen = platform::runtime::DeviceWindow::openOffscreen(platform::runtime::Runtime::instance().device());
            if (!_screen) return false;
        }
        SDL_Renderer* renderer = _screen->renderer();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        _app->onRender(renderer);
        return _screen->capture(file);
    }

    static bool isCurrent(std::string_view id) {
        if (!tidewhistle::GameStateManager::exists()) return false;
        const auto& states = tidewhistle::GameStateManager::instance();
        return states.currentState() && states.currentState()->id() == id && !states.transitioning();
    }

private:
    std::unique_ptr<testsupport::TemporaryDirectory> _ownDataDir;   // removed after the game is torn down
    std::unique_ptr<tidewhistle::App> _app;
    std::unique_ptr<platform::runtime::DeviceWindow> _screen;   // opened by the first screenshot
};
