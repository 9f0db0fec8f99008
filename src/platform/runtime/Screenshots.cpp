#include "platform/runtime/Screenshots.h"

#include "platform/runtime/DeviceWindow.h"

#include <iostream>

namespace platform::runtime {

bool Screenshots::due(int frame) const {
    for (const auto& request : _requests)
        if (request.frame == frame)
            return true;
    return false;
}

void Screenshots::take(int frame, const DeviceWindow& screen) {
    for (const auto& request : _requests)
        if (request.frame == frame && !screen.capture(request.file))
            _failed = true;
}

bool Screenshots::finish(int lastFrame) const {
    bool complete = !_failed;
    for (const auto& request : _requests)
        if (request.frame > lastFrame) {
            std::cerr << "Runtime: no screenshot " << request.file.string() << ": the run ended at frame "
                      << lastFrame << ", before frame " << request.frame << "\n";
            complete = false;
        }
    return complete;
}

} // namespace platform::runtime
