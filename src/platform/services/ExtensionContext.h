#pragma once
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
// and status events delivered between frames. Only Android and iOS devices carry the extensions.
class ExtensionContext {
public:
    static constexpr std::string_view SCORE_SERVICE_ID = "com.quorvane.ext.scoreloop";
    static constexpr std::string_view VIDEO_ADS_ID = "com.quorvane.ext.adcolony";

    // The context, or null for an unknown id, on a device without native extensions, or by "extension.create".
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
    explicit ExtensionContext(std::string extensionId);

    std::string _extensionId;
    std::shared_ptr<Signal<StatusEvent>> _status;   // reports still queued hold it weakly
    std::unique_ptr<NativeExtension> _native;
    bool _disposed = false;
};

} // namespace platform::services
