#include "platform/services/ServiceSettings.h"

#if __has_include("platform/runtime/Runtime.h")
#include "platform/runtime/Runtime.h"
#define TW_SERVICES_HAVE_RUNTIME 1
#endif

namespace platform::services {

bool ServiceSettings::nativeExtensions() const {
    return manufacturer.find("Android") != std::string::npos || manufacturer.find("iOS") != std::string::npos;
}

ServiceSettings ServiceSettings::fromRuntime() {
#ifndef TW_SERVICES_HAVE_RUNTIME
    return {};
#else
    const auto& runtime = runtime::Runtime::instance();
    const auto& options = runtime.options();
    ServiceSettings settings;
    settings.dataDir = runtime.dataDir();
    settings.analyticsLog = options.analyticsLog;
    settings.servicesFile = options.servicesFile;
    settings.manufacturer = runtime.device().manufacturer();
    settings.headless = options.headless;
    settings.clock = [] { return runtime::Runtime::instance().millisecondsSinceStart(); };
    return settings;
#endif
}

} // namespace platform::services
