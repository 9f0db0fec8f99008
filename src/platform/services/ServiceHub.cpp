/*
 * Routes each simulated call from its scripted outcome, or from the player's choice, into a queue
 * that is emptied by deliverPending. Callbacks are guarded by their target's lifeline before they
 * are queued. Settings, files and prompter are replaced together by configure.
 */
#include "platform/services/ServiceHub.h"

#include "platform/services/AlertPrompter.h"

#include <utility>

namespace platform::services {

ServiceHub::ServiceHub(Lock) {
    // Gives the hub a prompter and a file store before init is called.
    configure({});
}

bool ServiceHub::init() {
    configure(ServiceSettings::fromRuntime());
    // Having no services file counts as success; the script then simply loads no rules here.
    return _settings.servicesFile.empty() || _script.load(_settings.servicesFile);
}

void ServiceHub::configure(ServiceSettings settings) {
    _settings = std::move(settings);
    _files = ServiceFiles(_settings.dataDir);
    // This also discards a prompter given to setPrompter, so that call must come after configure.
    _prompter = std::make_unique<AlertPrompter>(_settings.headless);
}

void ServiceHub::setPrompter(std::unique_ptr<ServicePrompter> prompter) {
    _prompter = std::move(prompter);
}

void ServiceHub::declareExtension(std::string extensionId, NativeExtensionKind kind) {
    _extensions.insert_or_assign(std::move(extensionId), kind);
}

std::optional<NativeExtensionKind> ServiceHub::extensionKind(std::string_view extensionId) const {
    const auto found = _extensions.find(extensionId);
    if (found == _extensions.end()) return std::nullopt;
    return found->second;
}

void ServiceHub::post(const runtime::Lifeline& target, std::function<void()> delivery) {
    _pending.push_back(target.guard(std::move(delivery)));
}

void ServiceHub::deliverPending() {
    // The swap gives new posts a separate vector. Appending to the one being walked could
    // reallocate it and invalidate the loop.
    std::swap(_pending, _delivering);
    for (auto& delivery : _delivering) delivery();
    _delivering.clear();
}

void ServiceHub::answer(std::string_view operation, const ServicePrompt& prompt, const runtime::Lifeline& target,
                        Answer deliver) {
    answer(operation, _script.next(operation), prompt, target, std::move(deliver));
}

void ServiceHub::answer(std::string_view operation, const ServiceOutcome& outcome, const ServicePrompt& prompt,
                        const runtime::Lifeline& target, Answer deliver) {
    if (outcome.is("none")) {
        _log.record(std::string(operation) + " -> none");
        return;
    }
    // The log entry sits inside the guard, so an answer whose target is gone leaves no entry. The
    // operation is copied into a string because the view may not last until delivery.
    Answer logged = target.guard(
        [this, operation = std::string(operation), deliver = std::move(deliver)](const ServiceOutcome& answer) {
            _log.record(operation + " -> " + answer.word);
            deliver(answer);
        });
    if (outcome.is("ask"))
        askPlayer(outcome, prompt, std::move(logged));
    else
        deliverLater(outcome, std::move(logged));
}

// The rule's arguments travel with the choice: "ask 50", answered by a choice whose outcome is
// "close", delivers "close" with argument 50.
void ServiceHub::askPlayer(const ServiceOutcome& outcome, const ServicePrompt& prompt, Answer deliver) {
    // The prompter may answer after this hub is gone (the runtime's alert outlives it).
    auto chosen = _lifeline.guard([this, args = outcome.args, prompt, deliver = std::move(deliver)](int index) {
        // Even the player's choice goes through the queue, so the callback runs in deliverPending
        // and not inside the prompter.
        deliverLater(ServiceOutcome{prompt.choiceAt(index).outcome, args}, deliver);
    });
    // Closing a card offers nothing to choose, so it counts as choice 0.
    if (prompt.kind == ServicePrompt::Kind::Card)
        _prompter->showCard(prompt, [chosen] { chosen(0); });
    else
        _prompter->ask(prompt, chosen);
}

// The answer is guarded already: it does nothing once its target is gone.
void ServiceHub::deliverLater(ServiceOutcome outcome, Answer deliver) {
    _pending.push_back([outcome = std::move(outcome), deliver = std::move(deliver)] { deliver(outcome); });
}

}   // namespace platform::services
