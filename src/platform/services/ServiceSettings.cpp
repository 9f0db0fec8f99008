/*
 * Builds the settings of the services layer from the running Runtime and tells from the
 * manufacturer text whether native extensions exist.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/runtime/Runtime.h"

namespace platform::services {

bool ServiceSettings::nativeExtensions() const {
    // The search is case-sensitive and finds the word anywhere in the text.
    return manufacturer.find("Android") != std::string::npos || manufacturer.find("iOS") != std::string::npos;
}

ServiceSettings ServiceSettings::fromRuntime() {
    const auto& runtime = runtime::Runtime::instance();
    const auto& options = runtime.options();
    ServiceSettings settings;
    settings.dataDir = runtime.dataDir();
    settings.analyticsLog = options.analyticsLog;
    settings.servicesFile = options.servicesFile;
    settings.manufacturer = runtime.device().manufacturer();
    settings.headless = options.headless;
    // The Runtime is asked at each call, so the clock keeps moving after the settings are built.
    settings.clock = [] { return runtime::Runtime::instance().millisecondsSinceStart(); };
    return settings;
}

}   // namespace platform::services
