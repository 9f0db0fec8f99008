#pragma once
#include <SDL.h>

#include <optional>
#include <string_view>

namespace platform::runtime {

// Phases of the single touch point: mouse and finger both drive it. Hover is movement with nothing pressed;
// Stationary is reported once per frame for a touch that is held without moving.
enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

// What the device tells the layer above: the application's lifecycle, frames, input and the quit. The layer above
// implements it and hands it to Runtime::run; every call arrives on the main thread, one after another.
class ApplicationListener {
public:
    virtual ~ApplicationListener() = default;

    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onInvoke() {}
    virtual void onBackKey() {}   // the device never acts on the back key itself
    virtual void onResize(int /*fullScreenWidth*/, int /*fullScreenHeight*/) {}
    virtual void onFrame(double /*elapsedSeconds*/) {}     // once per frame, before rendering
    virtual void onRender(SDL_Renderer* /*renderer*/) {}   // only while rendering is started and a renderer exists
    virtual void onTouch(TouchPhase /*phase*/, float /*x*/, float /*y*/) {}     // stage pixels
    virtual void onAccelerometer(double /*x*/, double /*y*/, double /*z*/) {}   // in g
    // Centre, in stage pixels, of the visible, touchable display object of that name; used by `tap-name`.
    virtual std::optional<SDL_FPoint> locateTouchable(std::string_view /*name*/) { return std::nullopt; }
    virtual void onQuit() {}   // after the last deactivation, before the loop ends
};

}   // namespace platform::runtime
