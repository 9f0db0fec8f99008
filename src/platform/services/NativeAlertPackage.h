#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The native alert package: a title, a message and button labels, answered with the index of the chosen button
// between frames; a dismissed alert answers with the safe button the caller names (the first unless told).
// By "alert.show" the answer is the runtime's alert (ask), a scripted index, or none.
class NativeAlertPackage : public runtime::Singleton<NativeAlertPackage> {
public:
    explicit NativeAlertPackage(Lock);

    bool isSupported() const { return _supported; }   // "alert.supported", read at creation
    void show(std::string_view title, std::string_view message, const std::vector<std::string>& labels,
              std::function<void(int chosen)> answer, int safeChoice = 0);

private:
    bool _supported;
    runtime::Lifeline _lifeline;   // answers still queued for this package
};

}   // namespace platform::services
