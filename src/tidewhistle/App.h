#pragma once
#include "platform/runtime/AppIdentity.h"
#include "platform/runtime/ApplicationListener.h"
#include "platform/scene/Sprite.h"

#include <memory>
#include <string_view>

namespace platform::runtime {
class DeviceProfile;
class Runtime;
}   // namespace platform::runtime
namespace platform::scene {
class Event;
}

namespace tidewhistle {

class SplashLoadingScreen;

// The application's root: fills the build settings, starts the device-local metadata, the log and the service
// extensions, picks the frame rate and the graphics size of the device, shows the splash while the framework and
// the game start, and turns the device's activation, deactivation, invocation, back key and resizes into its own
// events. It is the top layer of the stage, above the game, so the splash covers everything while it is shown.
class App final : public platform::scene::Sprite, public platform::runtime::ApplicationListener {
public:
    static constexpr std::string_view EVENT_APP_INVOKED = "EVENT_APP_INVOKED";
    static constexpr std::string_view EVENT_APP_ACTIVATED = "EVENT_APP_ACTIVATED";
    static constexpr std::string_view EVENT_APP_DEACTIVATED = "EVENT_APP_DEACTIVATED";
    static constexpr std::string_view EVENT_BACK_KEY_PRESSED = "EVENT_BACK_KEY_PRESSED";

    // The ids of the native extensions the game opens, declared to the services layer at start-up.
    static constexpr std::string_view SCORE_SERVICE_EXTENSION_ID = "com.quorvane.ext.scoreloop";
    static constexpr std::string_view VIDEO_ADS_EXTENSION_ID = "com.quorvane.ext.adcolony";

    // The graphics library and the scale of every texture atlas, by the full-screen height.
    struct GraphicsSize {
        std::string_view libSuffix;
        double contentScaleFactor;
    };

    // Runs the whole start-up up to the framework's init on the runtime, which must be initialised. When the
    // settings cannot be read the reason is on stderr, nothing else is started and ready() is false.
    explicit App(platform::runtime::Runtime& runtime);
    ~App() override;

    // How the application names itself to the device (pref path, window title) and on the command line.
    static platform::runtime::AppIdentity identity();

    static App& instance() { return *_instance; }
    static bool exists() { return _instance != nullptr; }

    bool ready() const { return _ready; }
    double appFrameRate() const { return _appFrameRate; }
    std::string_view libSuffix() const { return _libSuffix; }
    double contentScaleFactor() const { return _contentScaleFactor; }
    SplashLoadingScreen* splashLoadingScreen() const { return _splashLoadingScreen.get(); }
    void removeLoadingScreen();   // takes the splash off the screen and releases it

    // Frames per second of the device for the build's platform: the iOS table by model, the Android table by
    // the short screen side, 60 elsewhere.
    static int chooseFrameRate(int platform, const platform::runtime::DeviceProfile& device);
    static GraphicsSize graphicsSizeFor(int fullScreenHeight);

    void onActivate() override;
    void onDeactivate() override;
    void onInvoke() override;
    void onBackKey() override;   // always consumed: the device never closes the game on it
    void onResize(int fullScreenWidth, int fullScreenHeight) override;
    void onFrame(double elapsedSeconds) override;
    void onRender(SDL_Renderer* renderer) override;
    void onTouch(platform::runtime::TouchPhase phase, float x, float y) override;
    void onAccelerometer(double x, double y, double z) override;
    std::optional<SDL_FPoint> locateTouchable(std::string_view name) override;
    void onQuit() override;

    // 0, or Game::EXIT_SAVE_UNWRITTEN when the game ended with its last save unwritten; for after the run.
    int quitStatus() const;

    static constexpr std::string_view PROGRAM_NAME = "tidewhistle";   // at the head of every stderr line
    static constexpr int LOW_GRAPHICS_HEIGHT = 480;   // full-screen heights below it take the low library
    static constexpr int EXIT_BAD_SETTINGS = 2;
    static constexpr int EXIT_NO_GAME = 1;

private:
    static void registerClasses();
    void useGraphicsSize(const GraphicsSize& size);
    void showSplash();
    void onSplashReady(platform::scene::Event& event);
    void onOstraneInitialized(platform::scene::Event& event);
    void onQuitApplicationRequested(platform::scene::Event& event);
    void onQuitApplicationConfirmed(platform::scene::Event& event);

    static inline App* _instance = nullptr;

    platform::runtime::Runtime& _runtime;
    bool _ready = false;
    double _appFrameRate = 60;
    std::string_view _libSuffix;
    double _contentScaleFactor = 1;
    std::unique_ptr<SplashLoadingScreen> _splashLoadingScreen;
    bool _ostraneInitialized = false;
};

}   // namespace tidewhistle
