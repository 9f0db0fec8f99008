/*
 * Hands out a context only when the declaration, the settings and the script all allow it, then
 * routes named calls to the one native side chosen by its kind. Reports travel the other way: the
 * native side calls the report function, which posts the event to the hub, and the signal is
 * emitted from there. Disposing only sets a flag, so the native side lives as long as the context
 * and reports already posted are unaffected.
 */
#include "platform/services/ExtensionContext.h"

#include "platform/services/ScoreServiceExtension.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/VideoAdExtension.h"

namespace platform::services {

std::unique_ptr<ExtensionContext> ExtensionContext::create(std::string_view extensionId, std::string_view contextType) {
    auto& hub = ServiceHub::instance();
    hub.log().record("extension.create", {std::string(extensionId), std::string(contextType)});
    const auto kind = hub.extensionKind(extensionId);
    // The checks stop at the first failure, so a scripted answer is used up only for a declared id
    // on a device with extensions.
    if (!kind || !hub.settings().nativeExtensions() || !hub.script().next("extension.create").is("succeed"))
        return nullptr;
    return std::unique_ptr<ExtensionContext>(new ExtensionContext(std::string(extensionId), *kind));
}

ExtensionContext::ExtensionContext(std::string extensionId, NativeExtensionKind kind)
    : _extensionId(std::move(extensionId)), _status(std::make_shared<Signal<StatusEvent>>()) {
    NativeExtension::Report report = [this](std::string code, std::string level) {
        auto deliver = [status = std::weak_ptr(_status), event = StatusEvent{std::move(code), std::move(level)}] {
            if (const auto signal = status.lock()) signal->emit(event);
        };
        // Posting keeps listeners from running inside the native call that made the report.
        ServiceHub::instance().post(_lifeline, std::move(deliver));
    };
    if (kind == NativeExtensionKind::ScoreService)
        _native = std::make_unique<ScoreServiceExtension>(std::move(report));
    else
        _native = std::make_unique<VideoAdExtension>(std::move(report));
}

ExtensionContext::~ExtensionContext() = default;

// A disposed context skips the native side and returns null, but the call is still logged. Faulty
// arguments do not cancel a call: the native side runs with the fallback values, and the faults
// are printed once it has returned.
nlohmann::ordered_json ExtensionContext::call(std::string_view method, const nlohmann::ordered_json& args) {
    const std::string name = _extensionId + "." + std::string(method);
    nlohmann::ordered_json result;
    if (!_disposed) {
        const CallArguments arguments(args, name);
        result = _native->call(method, arguments);
        arguments.reportFaults();
    }
    // Logged after the call, so that a secret the native side has just been given is already redacted.
    ServiceHub::instance().log().record(name, {args.dump()});
    return result;
}

void ExtensionContext::dispose() {
    ServiceHub::instance().log().record(_extensionId + ".dispose");
    _disposed = true;
}

}   // namespace platform::services
