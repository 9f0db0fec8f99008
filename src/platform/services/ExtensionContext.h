#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/services/NativeExtension.h"
#include "platform/services/Signal.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace platform::services {

// A status event of a native extension.
struct StatusEvent {
    std::string code;
    std::string level;
};

// The runtime's handle on a native extension, created by extension id: named calls with arguments and a result,
// and status events delivered between frames. Only Android and iOS devices carry the extensions; the
// application declares its extension ids and their native sides to the ServiceHub.
class ExtensionContext {
public:
    // The context, or null for an undeclared id, on a device without native extensions, or by "extension.create".
    static std::unique_ptr<ExtensionContext> create(std::string_view extensionId, std::string_view contextType = {});

    ~ExtensionContext();
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    nlohmann::ordered_json call(std::string_view method,
                                const nlohmann::ordered_json& args = nlohmann::ordered_json::array());
    Signal<StatusEvent>& statusEvents() { return *_status; }
    // Ends the native side: later calls answer null (status events it sent before still arrive).
    void dispose();

private:
    ExtensionContext(std::string extensionId, NativeExtensionKind kind);

    std::string _extensionId;
    // Held weakly by the status reports still queued, and kept alive by one while its listeners run, since a
    // listener may destroy the context.
    std::shared_ptr<Signal<StatusEvent>> _status;
    std::unique_ptr<NativeExtension> _native;
    bool _disposed = false;
    runtime::Lifeline _lifeline;   // status reports still queued for this context
};

}   // namespace platform::services
