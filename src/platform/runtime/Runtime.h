#pragma once
#include "platform/runtime/Accelerometer.h"
#include "platform/runtime/AppIdentity.h"
#include "platform/runtime/ApplicationListener.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/InputTarget.h"
#include "platform/runtime/RuntimeOptions.h"
#include "platform/runtime/Screenshots.h"
#include "platform/runtime/Singleton.h"
#include "platform/runtime/TouchPoint.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace platform::runtime {

class DeviceWindow;

// The device the game runs on: opens the screen (a desktop window, or none headless), runs the frame loop with
// its own frame limiter or on a virtual clock, turns SDL's events and the input script into the application's
// lifecycle, touch, back-key and accelerometer calls on one ApplicationListener, and ends through the quit path.
//
// Each frame, in order: input (SDL events, then the script's lines for the frame, then Stationary for a held
// touch), main-thread tasks, native alerts, timers, an accelerometer sample, onFrame, rendering.
class Runtime : public Singleton<Runtime>, private InputTarget {
public:
    explicit Runtime(Lock);
    ~Runtime() override;

    // False, with the reason on stderr, for an unknown device, a bad input script, an unusable data dir or no
    // screen; the program should then end without running. The identity names the pref path, the temporary
    // data dirs and the window.
    bool init(const RuntimeOptions& options, const AppIdentity& identity = {});
    // Runs frames until exit() or the --frames limit; the stage size, the invocation and the launch activation
    // come first, the last deactivation and onQuit last. Returns the exit status.
    int run(ApplicationListener& listener);
    void exit(int status = 0);   // ends the loop after the current frame; the first status given is kept

    void setFrameRate(double framesPerSecond) { _pacer.setFrameRate(framesPerSecond); }
    double frameRate() const { return _pacer.frameRate(); }
    void startRendering() { _rendering = true; }
    void stopRendering() { _rendering = false; }
    void setKeepAwake(bool keepAwake);

    double millisecondsSinceStart() const;   // virtual headless: one frame length per frame
    double epochMilliseconds() const;
    int frame() const { return _frame; }   // the frame running now, counted from 1; 0 before the first

    int fullScreenWidth() const { return _stageWidth; }
    int fullScreenHeight() const { return _stageHeight; }
    const DeviceProfile& device() const { return _device; }
    const RuntimeOptions& options() const { return _options; }
    SDL_Renderer* renderer() const;   // none headless unless screenshots were asked
    const std::filesystem::path& dataDir() const { return _dataDir; }
    Accelerometer& accelerometer() { return _accelerometer; }

private:
    bool loadInputScript();
    bool openDataDir();
    bool startSdl();
    bool openScreen();
    std::string windowTitle() const;
    void connectDeviceServices();

    void runFrame();
    void render();
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleGamepadDevice(const SDL_ControllerDeviceEvent& event);
    void deliverTouch(const TouchPoint::Touch& touch);

    void press(float x, float y) override;
    void move(float x, float y) override;
    void release(float x, float y) override;
    void backKey() override;
    void tilt(double x) override;
    void deactivate() override;
    void activate() override;
    void resize(int width, int height) override;
    std::optional<SDL_FPoint> locate(std::string_view name) override;

    RuntimeOptions _options;
    AppIdentity _identity;
    DeviceProfile _device;
    bool _initialized = false;
    bool _sdlStarted = false;
    std::filesystem::path _dataDir;
    bool _dataDirIsTemporary = false;   // headless without --data-dir: a fresh directory, removed at the end
    std::unique_ptr<DeviceWindow> _screen;
    SDL_GameController* _gamepad = nullptr;

    ApplicationListener* _listener = nullptr;   // during run() only
    FramePacer _pacer;
    TouchPoint _touch;
    Accelerometer _accelerometer;
    std::optional<InputScript> _script;
    Screenshots _screenshots;

    int _stageWidth = 0;
    int _stageHeight = 0;
    int _frame = 0;
    bool _active = false;
    bool _rendering = true;
    bool _keepAwake = false;
    bool _quitting = false;
    int _exitStatus = 0;
};

}   // namespace platform::runtime
