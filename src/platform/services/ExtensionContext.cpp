#include "platform/services/ExtensionContext.h"

#include "platform/services/ScoreServiceExtension.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/VideoAdExtension.h"

namespace platform::services {

std::unique_ptr<ExtensionContext> ExtensionContext::create(std::string_view extensionId, std::string_view contextType) {
    auto& hub = ServiceHub::instance();
    hub.log().record("extension.create", {std::string(extensionId), std::string(contextType)});
    const bool known = extensionId == SCORE_SERVICE_ID || extensionId == VIDEO_ADS_ID;
    if (!known || !hub.settings().nativeExtensions() || !hub.script().next("extension.create").is("succeed"))
        return nullptr;
    return std::unique_ptr<ExtensionContext>(new ExtensionContext(std::string(extensionId)));
}

ExtensionContext::ExtensionContext(std::string extensionId)
    : _extensionId(std::move(extensionId)), _status(std::make_shared<Signal<StatusEvent>>()) {
    NativeExtension::Report report = [status = std::weak_ptr(_status)](std::string code, std::string level) {
        ServiceHub::instance().post([status, event = StatusEvent{std::move(code), std::move(level)}] {
            if (const auto signal = status.lock()) signal->emit(event);
        });
    };
    if (_extensionId == SCORE_SERVICE_ID) _native = std::make_unique<ScoreServiceExtension>(std::move(report));
    else _native = std::make_unique<VideoAdExtension>(std::move(report));
}

ExtensionContext::~ExtensionContext() = default;

nlohmann::ordered_json ExtensionContext::call(std::string_view method, const nlohmann::ordered_json& args) {
    // Logged after the call, so that a secret the native side has just been given is already redacted.
    auto result = _disposed ? nullptr : _native->call(method, args);
    ServiceHub::instance().log().record(_extensionId + "." + std::string(method), {args.dump()});
    return result;
}

void ExtensionContext::dispose() {
    ServiceHub::instance().log().record(_extensionId + ".dispose");
    _disposed = true;
}

} // namespace platform::services
