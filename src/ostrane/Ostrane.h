#pragma once
#include "ostrane/AssetFolder.h"
#include "platform/runtime/ApplicationListener.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string_view>

namespace platform::runtime {
class Runtime;
}
namespace platform::scene {
class DisplayObject;
class SdlRenderBackend;
class Stage;
}   // namespace platform::scene

namespace ostrane {

// The framework's start and the glue between the device and the scene graph: it brings up the stage and the
// managers (assets, texts, audio, storage, window configs, the accelerometer, the uniform random source seeded by
// --seed), creates the scene's root by class name, and turns the device's frames, renders, touches, samples and
// resizes into the stage's and the managers'. The application root forwards its ApplicationListener calls here
// (onFrame, onRender, onTouch, onAccelerometer, onResize, locateTouchable, onQuit).
class Ostrane : public platform::scene::EventDispatcher,
                public platform::runtime::ApplicationListener,
                public platform::runtime::Singleton<Ostrane> {
public:
    // Sent once, on the first frame after init.
    static constexpr std::string_view EVENT_INITIALIZED = "EVENT_INITIALIZED";

    explicit Ostrane(Lock);
    ~Ostrane() override;

    // Brings up the stage at the device's screen size and reads the configuration of the runtime's assets
    // folder in the language; the stage exists on return. Audio is silent when headless; the accelerometer is the
    // runtime's. False (reported) when a config file is missing or malformed; the framework still runs.
    bool init(platform::runtime::Runtime& runtime, std::string_view language);
    // Creates the class registered under the full name with ClassRegistry<DisplayObject> and puts it on the
    // stage as the scene's root before returning it; null (reported) when the name is unknown.
    platform::scene::DisplayObject* start(std::string_view rootClassName);
    // Holds frames, animations and sounds (the application went to the background), and writes the storage.
    void pause();
    void resume();
    bool paused() const { return _paused; }

    platform::scene::Stage& stage() const { return *_stage; }
    platform::scene::DisplayObject* root() const { return _root.get(); }
    const AssetFolder& assets() const { return _assets; }

    void onFrame(double elapsedSeconds) override;
    void onRender(SDL_Renderer* renderer) override;
    void onTouch(platform::runtime::TouchPhase phase, float x, float y) override;
    void onAccelerometer(double x, double y, double z) override;   // to the Accelerometer's listeners
    void onResize(int fullScreenWidth, int fullScreenHeight) override;
    std::optional<SDL_FPoint> locateTouchable(std::string_view name) override;
    void onQuit() override;

private:
    AssetFolder _assets;
    std::unique_ptr<platform::scene::Stage> _stage;
    std::unique_ptr<platform::scene::DisplayObject> _root;
    std::unique_ptr<platform::scene::SdlRenderBackend> _backend;   // made for the renderer of the first render
    bool _initializedPending = false;
    bool _paused = false;
};

}   // namespace ostrane
