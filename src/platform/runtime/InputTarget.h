#pragma once
#include <SDL.h>

#include <optional>
#include <string_view>

namespace platform::runtime {

// What an input script acts on: the device's touch point, keys, sensor, lifecycle and screen. The runtime
// implements it; tests may too.
class InputTarget {
public:
    virtual ~InputTarget() = default;

    virtual void press(float x, float y) = 0;
    virtual void move(float x, float y) = 0;
    virtual void release(float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void tilt(double x) = 0;
    virtual void deactivate() = 0;
    virtual void activate() = 0;
    virtual void resize(int width, int height) = 0;
    virtual std::optional<SDL_FPoint> locate(std::string_view name) = 0;
};

}   // namespace platform::runtime
