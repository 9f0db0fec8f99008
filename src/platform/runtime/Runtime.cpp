/*
 * Ties SDL to an ApplicationListener: init() picks the device, loads the input script, opens the
 * data directory and starts SDL, and run() then calls runFrame() until exit() is asked for. In a
 * frame, SDL events and the script's events come first and share the same touch and key methods;
 * posted tasks, alerts, timers and the accelerometer follow, and the listener's frame and drawing
 * come last. The listener is set only while run() is going, and the methods that forward to it
 * need it. Headless runs use the virtual clock, and have a screen only when screenshots are
 * wanted.
 */
#include "platform/runtime/Runtime.h"

#include "platform/codec/Report.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DeviceWindow.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/TimerScheduler.h"
#include "platform/runtime/UrlOpener.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform::runtime {
namespace {

constexpr std::string_view WHERE = "runtime";

// A fresh, empty directory "<prefix>-XXXXXX" under the system's temporary directory; empty when none could be made.
std::filesystem::path makeTemporaryDirectory(const std::string& prefix) {
    std::error_code error;
    auto pattern = (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the generated name into the pattern's own buffer, so afterwards the pattern
    // is the path.
    if (error || !mkdtemp(pattern.data())) return {};
    return pattern;
}

// Next to the executable, where the build puts the assets it makes.
std::filesystem::path defaultAssetsDir() {
    char* base = SDL_GetBasePath();
    std::filesystem::path directory = base ? base : "";
    SDL_free(base);
    return directory / "assets";
}

std::filesystem::path sdlPrefPath(const AppIdentity& identity) {
    char* path = SDL_GetPrefPath(identity.organisation.c_str(), identity.application.c_str());
    if (!path) return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

// SDL falls back to a driver without a screen when there is no display; a window there would be invisible.
// Asking for such a driver by name (SDL_VIDEODRIVER) is allowed.
bool hasDisplay() {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool invisible = driver == "offscreen" || driver == "dummy";
    return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

}   // namespace

// Holds until init() sets the chosen device; the dereference relies on a profile named "desktop".
Runtime::Runtime(Lock) : _device(*DeviceProfile::byName("desktop")), _pacer(Clock::instance()) {}

Runtime::~Runtime() {
    // The alert keeps a window it does not own, so it lets go before the screen is destroyed.
    if (NativeAlert::exists()) NativeAlert::instance().attachWindow(nullptr);
    if (_gamepad) SDL_GameControllerClose(_gamepad);
    _screen.reset();
    if (_sdlStarted) SDL_Quit();
    if (_dataDirIsTemporary) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }
}

bool Runtime::init(const RuntimeOptions& options, const AppIdentity& identity) {
    if (_initialized) {
        codec::report(WHERE, "init() was called twice");
        return false;
    }
    // Looked up before any state is changed, so after a wrong device name init() can be called
    // again.
    auto device = DeviceProfile::byName(options.device);
    if (!device) {
        codec::report(WHERE, "there is no device profile named '{}'", options.device);
        return false;
    }
    _options = options;
    _identity = identity;
    if (_options.assetsDir.empty()) _options.assetsDir = defaultAssetsDir();
    _device = *device;
    _stageWidth = _device.screenWidth();
    _stageHeight = _device.screenHeight();
    _touch.setStageSize(_stageWidth, _stageHeight);
    _accelerometer = Accelerometer(_device.accelerometerSupported());
    // startSdl() and openScreen() ask whether any screenshots are wanted, so this has to be set
    // before them.
    _screenshots = Screenshots(_options.screenshots);
    // The first failure skips the rest: a bad script is found before a directory is made or a
    // window opened.
    if (!loadInputScript() || !openDataDir() || !startSdl() || !openScreen()) return false;
    connectDeviceServices();
    _initialized = true;
    return true;
}

bool Runtime::loadInputScript() {
    if (_options.inputFile.empty()) return true;
    _script = InputScript::load(_options.inputFile);
    return _script.has_value();
}

bool Runtime::openDataDir() {
    std::error_code error;
    if (!_options.dataDir.empty()) {
        _dataDir = _options.dataDir;
        std::filesystem::create_directories(_dataDir, error);
    } else if (_options.headless) {
        _dataDir = makeTemporaryDirectory(_identity.application);
        _dataDirIsTemporary = !_dataDir.empty();
    } else {
        _dataDir = sdlPrefPath(_identity);
    }
    if (_dataDir.empty() || error) {
        codec::report(WHERE, "cannot make the data dir {}: {}", _options.dataDir.string(),
                      error ? error.message() : std::string(SDL_GetError()));
        return false;
    }
    return true;
}

// Headless: no audio device, and video only on the offscreen driver for screenshots.
bool Runtime::startSdl() {
    Uint32 subsystems = SDL_INIT_EVENTS;
    if (_options.headless) {
        // Audio is not started here; the hint applies to whatever opens it later.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");   // pixels in memory, no GL behind them
        // openScreen() makes the same test, since its offscreen screen needs video; change both
        // together.
        if (!_screenshots.empty()) subsystems |= SDL_INIT_VIDEO;
    } else {
        // Falls back to the environment's values if there are some, so a driver named in
        // SDL_VIDEODRIVER is used and hasDisplay() accepts it.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        subsystems |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    }
    if (SDL_Init(subsystems) != 0) {
        codec::report(WHERE, "cannot start SDL: {}", SDL_GetError());
        return false;
    }
    // Set before the display check, so the destructor quits SDL even when init() fails below.
    _sdlStarted = true;
    if (!_options.headless && !hasDisplay()) {
        codec::report(WHERE, "there is no display to open a window on; run with --headless");
        return false;
    }
    return true;
}

// Windowed, vsync (where the renderer has it) paces the frames, and the frame limiter only where it does not.
bool Runtime::openScreen() {
    if (_options.headless && _screenshots.empty()) return true;
    _screen =
        _options.headless ? DeviceWindow::openOffscreen(_device) : DeviceWindow::openDesktop(_device, windowTitle());
    if (_screen && !_options.headless) _pacer.setVsyncRate(_screen->vsyncRate());
    return _screen != nullptr;
}

// "Title (device)", or the device's name for a program without a title.
std::string Runtime::windowTitle() const {
    return _identity.title.empty() ? _device.name() : _identity.title + " (" + _device.name() + ")";
}

// The clock, alerts and browser follow the kind of screen the device has.
void Runtime::connectDeviceServices() {
    bool windowed = !_options.headless;
    if (windowed)
        Clock::instance().startReal();
    else
        Clock::instance().startVirtual();
    // Windowed, openScreen() has already failed if there is no _screen; headless, it may be null.
    NativeAlert::instance().attachWindow(windowed ? _screen->window() : nullptr);
    UrlOpener::instance().setBrowserEnabled(windowed);
    // Applies a setting made before init(), which was only stored while there was no screen.
    setKeepAwake(_keepAwake);
}

int Runtime::run(ApplicationListener& listener) {
    if (!_initialized) {
        codec::report(WHERE, "run() needs a successful init() first");
        return 1;
    }
    _listener = &listener;
    // The listener learns the size before onInvoke(), and hears onActivate() only after both.
    listener.onResize(_stageWidth, _stageHeight);
    listener.onInvoke();
    activate();
    while (!_quitting) runFrame();
    // Does nothing when a lost focus has already deactivated the game, so onDeactivate() is not
    // sent twice.
    deactivate();
    listener.onQuit();
    _listener = nullptr;
    // A false from finish() turns status 0 into 1 but leaves another status from exit() as it is.
    if (!_screenshots.finish(_frame) && _exitStatus == 0) _exitStatus = 1;
    return _exitStatus;
}

void Runtime::exit(int status) {
    // The first call wins: after exit(2), the frame limit's exit(0) in the same frame changes
    // nothing. The current frame still runs to its end.
    if (_quitting) return;
    _quitting = true;
    _exitStatus = status;
}

void Runtime::setKeepAwake(bool keepAwake) {
    _keepAwake = keepAwake;
    if (!_screen || _options.headless) return;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

double Runtime::millisecondsSinceStart() const {
    return Clock::instance().millisecondsSinceStart();
}

double Runtime::epochMilliseconds() const {
    return Clock::instance().epochMilliseconds();
}

SDL_Renderer* Runtime::renderer() const {
    return _screen ? _screen->renderer() : nullptr;
}

void Runtime::runFrame() {
    // Counted up first, so the first frame is 1, as in input scripts.
    ++_frame;
    double elapsed = _pacer.beginFrame();
    pumpEvents();
    if (_script) _script->play(_frame, *this);
    // Asked after SDL and script input, so it sees every touch of the frame.
    if (auto still = _touch.endOfInput()) deliverTouch(*still);
    // Tasks run before alerts are answered, so an alert shown by a task is answered in the same
    // frame; one shown in onFrame() waits for the next.
    MainThreadQueue::instance().drain();
    NativeAlert::instance().update();
    TimerScheduler::instance().update();
    if (auto sample = _accelerometer.sample(millisecondsSinceStart()))
        _listener->onAccelerometer(sample->x, sample->y, sample->z);
    _listener->onFrame(elapsed);
    render();
    // Checked after rendering: with frames = 3, the third frame is still drawn, then the loop
    // ends. 0 sets no limit.
    if (_options.frames > 0 && _frame >= _options.frames) exit(0);
    _pacer.endFrame();
}

// Headless, only the frames that become screenshots are rendered.
void Runtime::render() {
    bool screenshot = _screenshots.due(_frame);
    // A due screenshot is drawn even with _rendering off, but then onRender() is skipped and the
    // picture is plain black.
    if (!_screen || (!screenshot && (_options.headless || !_rendering))) return;
    SDL_Renderer* renderer = _screen->renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (_rendering) _listener->onRender(renderer);
    // Taken before presenting, as SDL leaves the back buffer undefined afterwards.
    if (screenshot) _screenshots.take(_frame, *_screen);
    SDL_RenderPresent(renderer);
}

void Runtime::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void Runtime::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: exit(0); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event.key); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handleMouse(event); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: handleGamepadDevice(event.cdevice); break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) _accelerometer.onStick(event.caxis.value);
        break;
    default: break;
    }
}

void Runtime::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    // Minimizing can send both events; deactivate() passes only the first on to the listener.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: deactivate(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: activate(); break;
    default: break;
    }
}

void Runtime::handleKey(const SDL_KeyboardEvent& event) {
    bool pressed = event.type == SDL_KEYDOWN;
    auto key = event.keysym.scancode;
    if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) {
        // Held down, the key repeats but counts as one back press; its release is swallowed too.
        if (pressed && !event.repeat) backKey();
        return;
    }
    _accelerometer.onArrowKey(key, pressed);
}

// Mouse coordinates arrive in stage pixels (the renderer's logical size); a backgrounded game gets no touches.
void Runtime::handleMouse(const SDL_Event& event) {
    // Tested here and not in press(), so a script's touches pass even while the game is inactive.
    if (!_active) return;
    if (event.type == SDL_MOUSEMOTION) {
        move(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    auto x = static_cast<float>(event.button.x);
    auto y = static_cast<float>(event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        press(x, y);
    else
        release(x, y);
}

// The first gamepad plugged in steers; pulling it out levels the tilt.
void Runtime::handleGamepadDevice(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Here `which` is a device index; in the removed event it is an instance id, hence the
        // different lookup below.
        if (!_gamepad) _gamepad = SDL_GameControllerOpen(event.which);
        return;
    }
    if (_gamepad && event.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_gamepad))) {
        SDL_GameControllerClose(_gamepad);
        _gamepad = nullptr;
        _accelerometer.onStick(0);
    }
}

void Runtime::deliverTouch(const TouchPoint::Touch& touch) {
    _listener->onTouch(touch.phase, touch.x, touch.y);
}

void Runtime::press(float x, float y) {
    deliverTouch(_touch.press(x, y));
}

void Runtime::move(float x, float y) {
    deliverTouch(_touch.move(x, y));
}

void Runtime::release(float x, float y) {
    // Unlike a press or move, a release may come to nothing, and then the listener hears nothing.
    if (auto touch = _touch.release(x, y)) deliverTouch(*touch);
}

void Runtime::backKey() {
    _listener->onBackKey();
}

void Runtime::tilt(double x) {
    _accelerometer.setTilt(x);
}

void Runtime::deactivate() {
    if (!_active) return;
    _active = false;
    _listener->onDeactivate();
}

void Runtime::activate() {
    if (_active) return;
    _active = true;
    _listener->onActivate();
}

// A new full-screen size: the stage takes it and the screen scales it into the window (or screenshot).
void Runtime::resize(int width, int height) {
    _stageWidth = width;
    _stageHeight = height;
    _touch.setStageSize(width, height);
    if (_screen) _screen->setStageSize(width, height);
    // Told last, when touch and screen already use the new size.
    _listener->onResize(width, height);
}

std::optional<SDL_FPoint> Runtime::locate(std::string_view name) {
    return _listener->locateTouchable(name);
}

}   // namespace platform::runtime
