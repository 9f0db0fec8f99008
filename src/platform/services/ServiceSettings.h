#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace platform::services {

// What the services layer takes from the device: where persisted state and the analytics log go, the rules file,
// the manufacturer text that decides whether native extensions exist, and the millisecond clock since start.
struct ServiceSettings {
    std::filesystem::path dataDir;        // empty: nothing persists
    std::filesystem::path analyticsLog;   // empty: analytics reach only the call log
    std::filesystem::path servicesFile;   // empty: every operation keeps its fallback
    std::string manufacturer;
    bool headless = true;
    std::function<double()> clock = [] { return 0.0; };

    // Android and iOS devices carry native extensions; the desktop does not.
    bool nativeExtensions() const;

    static ServiceSettings fromRuntime();
};

}   // namespace platform::services
