/*
 * Routes the device's calls to the stage and the manager singletons, taking the stage's existence
 * as the sign that init has run. init makes the stage and configures the managers, start then puts
 * a root on it, and from there onFrame moves the managers first and the stage after them. The
 * pause flag stops frames, touches and accelerometer samples, while rendering, resizing and
 * lookups by name go on.
 */
#include "ostrane/Ostrane.h"
#include "ostrane/Accelerometer.h"
#include "ostrane/AssetManager.h"
#include "ostrane/AudioManager.h"
#include "ostrane/ClassRegistry.h"
#include "ostrane/StorageManager.h"
#include "ostrane/TextManager.h"
#include "ostrane/UniformRandom.h"
#include "ostrane/WindowConfigs.h"
#include "platform/codec/Report.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SdlRenderBackend.h"
#include "platform/scene/Stage.h"

namespace ostrane {

using platform::codec::report;

namespace {

platform::scene::TouchPhase scenePhase(platform::runtime::TouchPhase phase) {
    using platform::runtime::TouchPhase;
    switch (phase) {
    case TouchPhase::Began: return platform::scene::TouchPhase::BEGAN;
    case TouchPhase::Moved: return platform::scene::TouchPhase::MOVED;
    case TouchPhase::Stationary: return platform::scene::TouchPhase::STATIONARY;
    case TouchPhase::Ended: return platform::scene::TouchPhase::ENDED;
    // Hover shares the final return, which also gives a value outside the enumerators a result.
    case TouchPhase::Hover: break;
    }
    return platform::scene::TouchPhase::HOVER;
}

}   // namespace

// The managers are made first, so that they are torn down after the stage and the root that use them.
Ostrane::Ostrane(Lock) {
    AssetManager::instance();
    TextManager::instance();
    AudioManager::instance();
    StorageManager::instance();
    WindowConfigs::instance();
    UniformRandom::instance();
    Accelerometer::instance();
}

Ostrane::~Ostrane() {
    // The root goes while the stage it was added to still exists. Left to the members' reverse
    // order, the backend would go first instead of last.
    _root.reset();
    _stage.reset();
    _backend.reset();
}

bool Ostrane::init(platform::runtime::Runtime& runtime, std::string_view language) {
    if (_stage) {
        report("Ostrane", "init was called twice; the second call is ignored");
        return false;
    }
    _assets = AssetFolder(runtime.options().assetsDir);
    _stage = std::make_unique<platform::scene::Stage>(runtime.fullScreenWidth(), runtime.fullScreenHeight());
    UniformRandom::instance().seed(runtime.options().seed);
    Accelerometer::instance().connect(&runtime.accelerometer());
    StorageManager::instance().init(platform::runtime::FileStore(runtime.dataDir()));
    bool configured = AssetManager::instance().init(_assets);
    // The call stands before the && so that each manager is still initialized after an earlier one
    // has failed; the other way round, one bad config would leave the rest without theirs.
    configured = TextManager::instance().init(_assets, language) && configured;
    configured = AudioManager::instance().init(_assets, runtime.options().headless) && configured;
    configured = WindowConfigs::instance().init(_assets) && configured;
    // Set even when a config failed, so listeners get the event in that case too.
    _initializedPending = true;
    return configured;
}

platform::scene::DisplayObject* Ostrane::start(std::string_view rootClassName) {
    if (!_stage) {
        report("Ostrane", "start('{}') before init", rootClassName);
        return nullptr;
    }
    // Held in a local until it is known to exist, so an unknown name leaves a root that is already
    // running in place.
    auto root = ClassRegistry<platform::scene::DisplayObject>::create(rootClassName);
    if (!root) {
        report("Ostrane", "the scene root '{}' cannot be made; nothing is started", rootClassName);
        return nullptr;
    }
    _root = std::move(root);
    // The stage gets a plain pointer; ownership stays with _root.
    _stage->addChild(_root.get());
    return _root.get();
}

void Ostrane::pause() {
    _paused = true;
    AudioManager::instance().pause();
    // Written now because a system may end an application in the background without calling
    // onQuit.
    StorageManager::instance().flushStorage();
}

void Ostrane::resume() {
    _paused = false;
    AudioManager::instance().resume();
}

void Ostrane::onFrame(double elapsedSeconds) {
    if (!_stage || _paused) return;
    // Libraries and sounds move on first, so that what this frame's listeners ask of them starts next frame.
    AssetManager::instance().advanceFrame();
    AudioManager::instance().advanceFrame(elapsedSeconds);
    if (_initializedPending) {
        // Cleared before the dispatch, so a listener that leads back into onFrame cannot cause a
        // second event. The stage advances afterwards, so what the listeners add to it takes part
        // in this same frame.
        _initializedPending = false;
        dispatchEventWith(EVENT_INITIALIZED);
    }
    _stage->advanceTime(elapsedSeconds);
    StorageManager& storage = StorageManager::instance();
    // Checked at the end of the frame, when the listeners above have already stored their values.
    if (storage.flushDue()) storage.flushStorage();
}

void Ostrane::onRender(SDL_Renderer* renderer) {
    if (!_stage || renderer == nullptr) return;
    if (!_backend || _backend->renderer() != renderer) {
        // The old backend is let go before the new one is made; a plain assignment would have both
        // alive for a moment.
        _backend.reset();
        _backend = std::make_unique<platform::scene::SdlRenderBackend>(renderer);
    }
    _stage->render(*_backend);
}

void Ostrane::onTouch(platform::runtime::TouchPhase phase, float x, float y) {
    // A touch during a pause is dropped, not kept for later, so a touch that ends meanwhile sends
    // the stage no ENDED from here.
    if (_stage && !_paused) _stage->handleTouch(scenePhase(phase), x, y);
}

void Ostrane::onAccelerometer(double x, double y, double z) {
    if (_stage && !_paused) Accelerometer::instance().update(x, y, z);
}

void Ostrane::onResize(int fullScreenWidth, int fullScreenHeight) {
    if (_stage) _stage->setSize(fullScreenWidth, fullScreenHeight);
}

std::optional<SDL_FPoint> Ostrane::locateTouchable(std::string_view name) {
    if (!_stage) return std::nullopt;
    const auto point = _stage->findTouchableByName(name);
    if (!point) return std::nullopt;
    return SDL_FPoint{static_cast<float>(point->x), static_cast<float>(point->y)};
}

void Ostrane::onQuit() {
    // Asks for a flush whether or not one is due, as no later frame will do it.
    StorageManager::instance().flushStorage();
}

}   // namespace ostrane
