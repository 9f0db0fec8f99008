#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

#include <string_view>

namespace platform::runtime {
class Accelerometer;
}

namespace ostrane {

// The device's accelerometer for the game: whether the device has one, how often it samples, and every sample
// sent to the listeners as EVENT_ACCELEROMETER_UPDATE. The framework's init connects it to the runtime's sensor.
class Accelerometer : public platform::scene::EventDispatcher, public platform::runtime::Singleton<Accelerometer> {
public:
    static constexpr std::string_view EVENT_ACCELEROMETER_UPDATE = "EVENT_ACCELEROMETER_UPDATE";

    // The payload of every update, one record refilled for each sample.
    struct Sample {
        double accelerationX = 0;   // in g; the tilt
        double accelerationY = 0;
        double accelerationZ = 0;
    };

    explicit Accelerometer(Lock) {}

    void connect(platform::runtime::Accelerometer* device) { _device = device; }   // not owned; none: no sensor
    bool isSupported() const;
    // Milliseconds between samples; 0 sends none (the default).
    void setRequestedUpdateInterval(double milliseconds);
    // A sample of the device, sent to the listeners.
    void update(double x, double y, double z);

private:
    platform::runtime::Accelerometer* _device = nullptr;
    Sample _sample;
};

}   // namespace ostrane
