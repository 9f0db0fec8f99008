/*
 * Holds the fixed table of device profiles and looks them up by name. Lookup and name list both go
 * through all(), so a row added there becomes known to byName() and, through names(), to the
 * --device option.
 */
#include "platform/runtime/DeviceProfile.h"

#include <sys/utsname.h>

#include <utility>

namespace platform::runtime {
namespace {

// The desktop describes the machine it really runs on.
std::string desktopOsDescription() {
    utsname system{};
    // Without an answer from uname() there are no details to give, so a bare system name stands
    // in.
    if (uname(&system) != 0) return "Linux";
    return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

}   // namespace

DeviceProfile::DeviceProfile(std::string name, std::string osDescription, std::string manufacturer, int screenWidth,
                             int screenHeight, bool accelerometerSupported)
    : _name(std::move(name)), _osDescription(std::move(osDescription)), _manufacturer(std::move(manufacturer)),
      _screenWidth(screenWidth), _screenHeight(screenHeight), _accelerometerSupported(accelerometerSupported) {}

std::vector<DeviceProfile> DeviceProfile::all() {
    // Built anew on each call, since the desktop row asks the running system for its description.
    return {
        {"desktop", desktopOsDescription(), "Linux", 1136, 640, false},
        {"android-small", "Android 2.3.6 Linux 2.6.35 armv7l", "Android Linux", 800, 480, true},
        {"android-hd", "Android 4.2.2 Linux 3.4.0 armv7l", "Android Linux", 1280, 720, true},
        {"iphone", "iPhone OS 6.1 iPhone5,1", "iOS Apple", 1136, 640, true},
        {"ipad", "iPhone OS 6.1 iPad3,1", "iOS Apple", 2048, 1536, true},
    };
}

std::optional<DeviceProfile> DeviceProfile::byName(std::string_view name) {
    // The match is exact, case included. The result is a copy, as the list is gone after the loop.
    for (auto& profile : all())
        if (profile.name() == name) return profile;
    return std::nullopt;
}

std::vector<std::string> DeviceProfile::names() {
    std::vector<std::string> result;
    for (const auto& profile : all()) result.push_back(profile.name());
    return result;
}

}   // namespace platform::runtime
