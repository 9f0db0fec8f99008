/*
 * Passes support queries and the sampling interval to the connected device; without one,
 * isSupported() is false and the interval is dropped.
 */
#include "ostrane/Accelerometer.h"
#include "platform/runtime/Accelerometer.h"

namespace ostrane {

bool Accelerometer::isSupported() const {
    return _device != nullptr && _device->isSupported();
}

void Accelerometer::setRequestedUpdateInterval(double milliseconds) {
    if (_device != nullptr) _device->setRequestedUpdateInterval(milliseconds);
}

void Accelerometer::update(double x, double y, double z) {
    _sample = {x, y, z};
    // Listeners get a pointer to the member, which the next update overwrites.
    dispatchEventWith(EVENT_ACCELEROMETER_UPDATE, &_sample);
}

}   // namespace ostrane
