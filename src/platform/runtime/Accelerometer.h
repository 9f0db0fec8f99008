#pragma once
#include <SDL.h>

#include <optional>

namespace platform::runtime {

// The device's accelerometer, fed by the desktop's stand-ins: the up and down arrows tilt by a fixed amount, a
// gamepad's left stick tilts in proportion, an input script sets the tilt directly; the latest input wins.
// Samples come at the requested interval on the runtime clock, and only on devices that have an accelerometer.
class Accelerometer {
public:
    struct Sample {
        double x, y, z;   // in g; x is the tilt, the device lies face up (z = -1)
    };

    explicit Accelerometer(bool supported = false) : _supported(supported) {}

    bool isSupported() const { return _supported; }
    // Milliseconds between samples; 0 (the default) sends none.
    void setRequestedUpdateInterval(double milliseconds);

    void onArrowKey(SDL_Scancode key, bool pressed);
    void onStick(Sint16 vertical);   // the left stick's vertical axis; up is negative
    void setTilt(double x) { _tiltX = x; }

    // The sample due at this time, if one is: the first call after a request samples at once, later ones every
    // interval; at most one per call, and samples missed by a long frame are not made up.
    std::optional<Sample> sample(double nowMilliseconds);

    static constexpr double ARROW_TILT = 0.2;   // g; up tilts the top of the device up: positive x
    static constexpr Sint16 STICK_DEAD_ZONE = 8000;

private:
    static constexpr double DUE_TOLERANCE = 1e-6;   // ms, for float rounding of frame lengths

    bool _supported;
    double _interval = 0;
    std::optional<double> _nextSampleAt;   // none: the next call samples at once
    bool _upHeld = false;
    bool _downHeld = false;
    double _tiltX = 0;
};

}   // namespace platform::runtime
