#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"
#include "platform/services/CallLog.h"
#include "platform/services/NativeExtension.h"
#include "platform/services/Secrets.h"
#include "platform/services/ServiceFiles.h"
#include "platform/services/ServiceOutcome.h"
#include "platform/services/ServicePrompter.h"
#include "platform/services/ServiceScript.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The common ground of the simulated outside packages: their settings and rules, the call log, the secrets,
// the persisted files, the prompter, and the ordered queue that hands every answer to the game between frames.
// Every answer is queued for a target's lifeline and dropped if the target is destroyed before it arrives.
class ServiceHub : public runtime::Singleton<ServiceHub> {
public:
    using Answer = std::function<void(const ServiceOutcome&)>;

    explicit ServiceHub(Lock);

    // Takes the settings from the runtime and reads the --services file; false after reporting a bad file. Until
    // then nothing persists, analytics reach only the call log and no native extension exists.
    bool init();
    // Replaces the settings (tests); the packages read them when they are created.
    void configure(ServiceSettings settings);

    const ServiceSettings& settings() const { return _settings; }
    ServiceScript& script() { return _script; }
    Secrets& secrets() { return _secrets; }
    CallLog& log() { return _log; }
    const ServiceFiles& files() const { return _files; }
    void setPrompter(std::unique_ptr<ServicePrompter> prompter);

    // Names the native side of one of the application's extension ids; ExtensionContext::create knows no other.
    void declareExtension(std::string extensionId, NativeExtensionKind kind);
    std::optional<NativeExtensionKind> extensionKind(std::string_view extensionId) const;

    // Runs the delivery on the next deliverPending, after everything posted before it, if the target still lives.
    void post(const runtime::Lifeline& target, std::function<void()> delivery);
    // Sends the event of the target's signal on the next frame (a request the package turns down is answered
    // like any other).
    template <class Event>
    void emitLater(const runtime::Lifeline& target, Signal<Event>& signal, Event event) {
        post(target, [&signal, event = std::move(event)] { signal.emit(event); });
    }
    // Called by the layer above once per frame, between frames, on the main thread. What a delivery posts waits
    // for the next frame.
    void deliverPending();

    // Answers one call of the operation by its script: a scripted outcome arrives on the next frame, "ask" puts the
    // prompt to the player and delivers the chosen choice's outcome (with the rule's arguments), "none" never
    // answers. Every answer that reaches its living target is logged as "operation -> outcome".
    void answer(std::string_view operation, const ServicePrompt& prompt, const runtime::Lifeline& target,
                Answer deliver);
    // The same for an outcome already taken from the script.
    void answer(std::string_view operation, const ServiceOutcome& outcome, const ServicePrompt& prompt,
                const runtime::Lifeline& target, Answer deliver);

private:
    void askPlayer(const ServiceOutcome& outcome, const ServicePrompt& prompt, Answer deliver);
    void deliverLater(ServiceOutcome outcome, Answer deliver);

    ServiceSettings _settings;
    ServiceScript _script;
    Secrets _secrets;
    CallLog _log{_secrets};
    ServiceFiles _files{{}};
    std::unique_ptr<ServicePrompter> _prompter;
    std::map<std::string, NativeExtensionKind, std::less<>> _extensions;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _delivering;
    runtime::Lifeline _lifeline;   // the player's answers still on their way to this hub
};

}   // namespace platform::services
