#pragma once
#include "platform/runtime/RuntimeOptions.h"

#include <utility>
#include <vector>

namespace platform::runtime {

class DeviceWindow;

// The screenshots asked on the command line: which frames need rendering, writing them, and telling at the end
// which were never taken or failed.
class Screenshots {
public:
    explicit Screenshots(std::vector<ScreenshotRequest> requests = {}) : _requests(std::move(requests)) {}

    bool empty() const { return _requests.empty(); }
    bool due(int frame) const;
    void take(int frame, const DeviceWindow& screen);   // every request of that frame
    // Reports the requests the run never reached; false when one was missed or failed.
    bool finish(int lastFrame) const;

private:
    std::vector<ScreenshotRequest> _requests;
    bool _failed = false;
};

}   // namespace platform::runtime
