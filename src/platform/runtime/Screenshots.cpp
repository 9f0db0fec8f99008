/*
 * Matches a rendered frame against the requests; a failed capture is only remembered in _failed,
 * so later ones are still tried and finish() gives the verdict.
 */
#include "platform/runtime/Screenshots.h"

#include "platform/codec/Report.h"
#include "platform/runtime/DeviceWindow.h"

namespace platform::runtime {

bool Screenshots::due(int frame) const {
    for (const auto& request : _requests)
        if (request.frame == frame) return true;
    return false;
}

void Screenshots::take(int frame, const DeviceWindow& screen) {
    for (const auto& request : _requests)
        if (request.frame == frame && !screen.capture(request.file)) _failed = true;
}

bool Screenshots::finish(int lastFrame) const {
    bool complete = !_failed;
    // With lastFrame 10, a request for frame 12 is reported, one for frame 10 is not.
    for (const auto& request : _requests)
        if (request.frame > lastFrame) {
            codec::report(request.file.string(), "no screenshot: the run ended at frame {}, before frame {}", lastFrame,
                          request.frame);
            complete = false;
        }
    return complete;
}

}   // namespace platform::runtime
