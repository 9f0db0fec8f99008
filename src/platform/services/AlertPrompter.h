#pragma once
#include "platform/services/ServicePrompter.h"

namespace platform::services {

// The prompter of play until the game puts in its own: questions and cards are native alerts (a card has one
// "Close" button), a dismissed question answering with the prompt's safe choice; headless, a card closes on the
// next frame by itself.
class AlertPrompter final : public ServicePrompter {
public:
    explicit AlertPrompter(bool headless) : _headless(headless) {}

    void ask(const ServicePrompt& prompt, std::function<void(int chosen)> answer) override;
    void showCard(const ServicePrompt& card, std::function<void()> closed) override;

private:
    bool _headless;
};

}   // namespace platform::services
