/*
 * Logs the alert, then lets the script choose between no answer, a given index and the runtime's
 * own alert. Both answering paths go through hub.post, so the caller's function runs neither
 * inside show nor inside the runtime's callback. On an unsupported device the alert is logged and
 * the function is not called.
 */
#include "platform/services/NativeAlertPackage.h"

#include "platform/runtime/NativeAlert.h"
#include "platform/services/ServiceHub.h"

namespace platform::services {

NativeAlertPackage::NativeAlertPackage(Lock)
    : _supported(ServiceHub::instance().script().next("alert.supported").is("yes")) {}

void NativeAlertPackage::show(std::string_view title, std::string_view message, const std::vector<std::string>& labels,
                              std::function<void(int chosen)> answer, int safeChoice) {
    auto& hub = ServiceHub::instance();
    std::string buttons;
    // Labels "Yes" and "No" are logged as "Yes|No".
    for (const auto& label : labels) buttons += (buttons.empty() ? "" : "|") + label;
    hub.log().record("alert.show", {std::string(title), std::string(message), buttons});
    if (!_supported) return;
    const auto outcome = hub.script().next("alert.show");
    if (outcome.is("none")) return;
    // The choice is logged before the caller's function runs, so calls made by that function
    // follow it in the log.
    auto deliver = [answer = std::move(answer)](int chosen) {
        ServiceHub::instance().log().record("alert.show -> " + std::to_string(chosen));
        answer(chosen);
    };
    if (outcome.is("choose")) {
        hub.post(_lifeline, [deliver, chosen = int(outcome.intArg(0))] { deliver(chosen); });
        return;
    }
    // The runtime's alert may answer after this package is gone.
    auto chosen = _lifeline.guard(
        [this, deliver](int index) { ServiceHub::instance().post(_lifeline, [deliver, index] { deliver(index); }); });
    // The guard covers the time until the button is pressed, the lifeline given to post the time
    // in the queue after it.
    runtime::NativeAlert::instance().show(std::string(title), std::string(message), labels, chosen, safeChoice);
}

}   // namespace platform::services
