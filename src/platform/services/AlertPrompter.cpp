/*
 * Puts service questions and cards on screen as native alerts, handing the caller's callback on to
 * the alert.
 */
#include "platform/services/AlertPrompter.h"

#include "platform/runtime/NativeAlert.h"

#include <utility>

namespace platform::services {

void AlertPrompter::ask(const ServicePrompt& prompt, std::function<void(int chosen)> answer) {
    std::vector<std::string> labels;
    for (const auto& choice : prompt.choices) labels.push_back(choice.label);
    runtime::NativeAlert::instance().show(prompt.title, prompt.message, labels, std::move(answer), prompt.safeIndex());
}

void AlertPrompter::showCard(const ServicePrompt& card, std::function<void()> closed) {
    // Headless, no alert is shown and closed runs inside this call, so the caller's state must be
    // ready before it.
    if (_headless) {
        closed();
        return;
    }
    runtime::NativeAlert::instance().show(card.title, card.message, {"Close"},
                                          [closed = std::move(closed)](int) { closed(); });
}

}   // namespace platform::services
