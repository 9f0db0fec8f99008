#include "platform/services/ServiceHub.h"

#include "platform/services/AlertPrompter.h"

#include <utility>

namespace platform::services {

ServiceHub::ServiceHub(Lock) {
    configure({});
}

bool ServiceHub::init() {
    configure(ServiceSettings::fromRuntime());
    return _settings.servicesFile.empty() || _script.load(_settings.servicesFile);
}

void ServiceHub::configure(ServiceSettings settings) {
    _settings = std::move(settings);
    _files = ServiceFiles(_settings.dataDir);
    _prompter = std::make_unique<AlertPrompter>(_settings.headless);
}

void ServiceHub::setPrompter(std::unique_ptr<ServicePrompter> prompter) {
    _prompter = std::move(prompter);
}

void ServiceHub::post(std::function<void()> delivery) {
    _pending.push_back(std::move(delivery));
}

void ServiceHub::deliverPending() {
    std::swap(_pending, _delivering);
    for (auto& delivery : _delivering) delivery();
    _delivering.clear();
}

void ServiceHub::answer(std::string_view operation, const ServicePrompt& prompt, Answer deliver) {
    answer(operation, _script.next(operation), prompt, std::move(deliver));
}

void ServiceHub::answer(std::string_view operation, const ServiceOutcome& outcome, const ServicePrompt& prompt,
                        Answer deliver) {
    if (outcome.is("none")) {
        _log.record(std::string(operation) + " -> none");
        return;
    }
    if (outcome.is("ask")) {
        askPlayer(std::string(operation), outcome, prompt, std::move(deliver));
        return;
    }
    deliverLater(std::string(operation), outcome, std::move(deliver));
}

void ServiceHub::askPlayer(std::string operation, const ServiceOutcome& outcome, const ServicePrompt& prompt,
                           Answer deliver) {
    auto chosen = [this, operation, args = outcome.args, choices = prompt.choices, deliver](int index) {
        const auto& choice = index >= 0 && index < int(choices.size()) ? choices[index] : choices.front();
        deliverLater(operation, ServiceOutcome{choice.outcome, args}, deliver);
    };
    if (prompt.kind == ServicePrompt::Kind::Card)
        _prompter->showCard(prompt, [chosen] { chosen(0); });
    else
        _prompter->ask(prompt, chosen);
}

void ServiceHub::deliverLater(std::string operation, ServiceOutcome outcome, Answer deliver) {
    post([this, operation = std::move(operation), outcome = std::move(outcome), deliver = std::move(deliver)] {
        _log.record(operation + " -> " + outcome.word);
        deliver(outcome);
    });
}

} // namespace platform::services
