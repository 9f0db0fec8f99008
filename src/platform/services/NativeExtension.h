#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/services/CallArguments.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace platform::services {

// The native sides the services layer simulates; the application declares which of its extension ids stands
// for which (ServiceHub::declareExtension).
enum class NativeExtensionKind { ScoreService, VideoAds };

// The native side of one extension: it takes the named calls of its context and reports back through status
// events (a code and a level text), which the context delivers on a following frame.
class NativeExtension {
public:
    using Report = std::function<void(std::string code, std::string level)>;

    explicit NativeExtension(Report report) : _report(std::move(report)) {}
    virtual ~NativeExtension() = default;

    // The call's result; null for calls without one and for unknown calls.
    virtual nlohmann::ordered_json call(std::string_view method, const CallArguments& args) = 0;

protected:
    void report(std::string code, std::string level) const { _report(std::move(code), std::move(level)); }
    const runtime::Lifeline& lifeline() const { return _lifeline; }   // for the answers of its own prompts

private:
    Report _report;
    runtime::Lifeline _lifeline;
};

}   // namespace platform::services
