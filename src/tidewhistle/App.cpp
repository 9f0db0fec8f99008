#include "tidewhistle/App.h"

#include "ostrane/AssetManager.h"
#include "ostrane/ClassRegistry.h"
#include "ostrane/Ostrane.h"
#include "platform/codec/Report.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Stage.h"
#include "platform/services/ServiceHub.h"
#include "tidewhistle/AppMetadata.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/ext/ExtensionsManager.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/log/Logger.h"
#include "tidewhistle/net/NetworkMonitor.h"
#include "tidewhistle/screens/SplashLoadingScreen.h"
#include "tidewhistle/screens/WindowClasses.h"

#include <string>

namespace tidewhistle {

using ostrane::Ostrane;
using platform::scene::Event;
using platform::services::NativeExtensionKind;

App::App(platform::runtime::Runtime& runtime) : _runtime(runtime) {
    _instance = this;
    platform::codec::setReportProgram(std::string(PROGRAM_NAME));
    std::string error;
    if (!Constants::init(runtime.options().assetsDir, error)) {
        platform::codec::report("settings", "the settings cannot be used: {}", error);
        return;
    }
    auto& services = platform::services::ServiceHub::instance();
    services.declareExtension(std::string(SCORE_SERVICE_EXTENSION_ID), NativeExtensionKind::ScoreService);
    services.declareExtension(std::string(VIDEO_ADS_EXTENSION_ID), NativeExtensionKind::VideoAds);
    AppMetadata::instance().init(platform::runtime::FileStore(runtime.dataDir()), *this);
    Logger::instance().init();
    ExtensionsManager::instance().init();
    _appFrameRate = chooseFrameRate(Constants::PLATFORM, runtime.device());
    runtime.setFrameRate(_appFrameRate);
    // The stage is never scaled: it is the full-screen size in pixels, its origin at the top left.
    showSplash();
}

App::~App() {
    if (Game::exists())
        Game::instance().removeEventListener(Constants::EVENT_QUIT_APPLICATION_REQUESTED, this,
                                             &App::onQuitApplicationRequested);
    if (ExtensionsManager::exists())
        ExtensionsManager::instance().removeEventListener(Constants::EVENT_QUIT_APPLICATION_CONFIRMED, this,
                                                          &App::onQuitApplicationConfirmed);
    if (Ostrane::exists())
        Ostrane::instance().removeEventListener(Ostrane::EVENT_INITIALIZED, this, &App::onOstraneInitialized);
    removeLoadingScreen();
    _instance = nullptr;
}

platform::runtime::AppIdentity App::identity() {
    return {"quorvane", std::string(PROGRAM_NAME), "Tide Whistle", "Tide Whistle: swing, run and fly over the sea",
            std::string(Constants::VERSION)};
}

int App::chooseFrameRate(int platform, const platform::runtime::DeviceProfile& device) {
    return Constants::frameRateFor(platform, device.osDescription(), device.screenWidth(), device.screenHeight());
}

App::GraphicsSize App::graphicsSizeFor(int fullScreenHeight) {
    if (fullScreenHeight < LOW_GRAPHICS_HEIGHT) return {"_low", 0.5};
    return {"_med", 1};
}

// The asset manager takes the scale too, so an atlas asked for by name alone comes at the library's scale.
void App::useGraphicsSize(const GraphicsSize& size) {
    _libSuffix = size.libSuffix;
    _contentScaleFactor = size.contentScaleFactor;
    ostrane::AssetManager::instance().setContentScaleFactor(size.contentScaleFactor);
}

void App::removeLoadingScreen() {
    if (!_splashLoadingScreen) return;
    removeChild(_splashLoadingScreen.get());
    _splashLoadingScreen->dispose();
    _splashLoadingScreen.reset();
}

// The splash reports that it is ready before load() returns, so the rest of the start-up runs from here on.
void App::showSplash() {
    _splashLoadingScreen = std::make_unique<SplashLoadingScreen>();
    addChild(_splashLoadingScreen.get());
    _splashLoadingScreen->addEventListener(SplashLoadingScreen::EVENT_READY, this, &App::onSplashReady);
    _splashLoadingScreen->load();
}

void App::onSplashReady(Event&) {
    _splashLoadingScreen->removeEventListener(SplashLoadingScreen::EVENT_READY, this, &App::onSplashReady);
    useGraphicsSize(graphicsSizeFor(LOW_GRAPHICS_HEIGHT));   // until the first resize
    _runtime.setKeepAwake(true);
    registerClasses();
    Ostrane& ostrane = Ostrane::instance();
    ostrane.addEventListener(Ostrane::EVENT_INITIALIZED, this, &App::onOstraneInitialized);
    ostrane.init(_runtime, "en");   // a missing config is reported; the framework runs without it
    ostrane.stage().addChild(this);
    _ready = true;
}

// The framework makes the game root by its class name, and the windows and actions of the state table and of
// cfg/windows.xml are found the same way.
void App::registerClasses() {
    ostrane::ClassRegistry<platform::scene::DisplayObject>::registerClass<Constants::OSTRANE_GAME_CLASS>(
        Constants::OSTRANE_GAME_NAME_CLASS);
    WindowClasses::registerAll();
}

void App::onOstraneInitialized(Event&) {
    Ostrane& ostrane = Ostrane::instance();
    ostrane.removeEventListener(Ostrane::EVENT_INITIALIZED, this, &App::onOstraneInitialized);
    _ostraneInitialized = true;
    ExtensionsManager& extensions = ExtensionsManager::instance();
    extensions.initializeExtensions();
    extensions.addEventListener(Constants::EVENT_QUIT_APPLICATION_CONFIRMED, this, &App::onQuitApplicationConfirmed);
    NetworkMonitor::instance().start();
    if (!ostrane.start(Constants::OSTRANE_GAME_NAME_CLASS)) {
        platform::codec::report("start-up", "the game root cannot be made; the application ends");
        _runtime.exit(EXIT_NO_GAME);
        return;
    }
    ostrane.stage().addChild(this);   // back above the game root
    Constants::OSTRANE_GAME_CLASS::instance().addEventListener(Constants::EVENT_QUIT_APPLICATION_REQUESTED, this,
                                                               &App::onQuitApplicationRequested);
}

void App::onQuitApplicationRequested(Event&) {
    ExtensionsManager::instance().showQuitConfirmationDialog();
}

void App::onQuitApplicationConfirmed(Event&) {
    ExtensionsManager::instance().finalizeExtensions();
    _runtime.exit(0);
}

// The activation listeners run after rendering and the framework have restarted...
void App::onActivate() {
    _runtime.startRendering();
    if (_ostraneInitialized) Ostrane::instance().resume();
    dispatchEventWith(EVENT_APP_ACTIVATED);
}

// ...and the deactivation listeners while both still run.
void App::onDeactivate() {
    dispatchEventWith(EVENT_APP_DEACTIVATED);
    if (_ostraneInitialized) Ostrane::instance().pause();
    _runtime.stopRendering();
}

void App::onInvoke() {
    dispatchEventWith(EVENT_APP_INVOKED);
}

void App::onBackKey() {
    dispatchEventWith(EVENT_BACK_KEY_PRESSED);
}

// The last resize wins; the graphics library already loaded stays, later atlases follow the new scale.
void App::onResize(int fullScreenWidth, int fullScreenHeight) {
    Ostrane::instance().onResize(fullScreenWidth, fullScreenHeight);
    useGraphicsSize(graphicsSizeFor(fullScreenHeight));
    if (_splashLoadingScreen) _splashLoadingScreen->adjustContent();
}

// Answers of the outside services arrive between frames, before the frame's own work.
void App::onFrame(double elapsedSeconds) {
    platform::services::ServiceHub::instance().deliverPending();
    Ostrane::instance().onFrame(elapsedSeconds);
}

void App::onRender(SDL_Renderer* renderer) {
    Ostrane::instance().onRender(renderer);
}

void App::onTouch(platform::runtime::TouchPhase phase, float x, float y) {
    Ostrane::instance().onTouch(phase, x, y);
}

void App::onAccelerometer(double x, double y, double z) {
    Ostrane::instance().onAccelerometer(x, y, z);
}

std::optional<SDL_FPoint> App::locateTouchable(std::string_view name) {
    return Ostrane::instance().locateTouchable(name);
}

void App::onQuit() {
    Ostrane::instance().onQuit();
}

int App::quitStatus() const {
    return Game::exists() && Game::instance().saveUnwritten() ? Game::EXIT_SAVE_UNWRITTEN : 0;
}

}   // namespace tidewhistle
