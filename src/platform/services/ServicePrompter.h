#pragma once
#include "platform/services/ServicePrompt.h"

#include <functional>

namespace platform::services {

// How the outside packages reach the player. The default asks with the native alert; the layer above may put in
// its own (a card drawn with the scene graph). Answers may come at any time; the services layer delivers them
// between frames.
class ServicePrompter {
public:
    virtual ~ServicePrompter() = default;

    // Asks a question; answer gets the index of the chosen choice (out of range counts as the first).
    virtual void ask(const ServicePrompt& prompt, std::function<void(int chosen)> answer) = 0;
    // Shows a full-screen card until the player closes it.
    virtual void showCard(const ServicePrompt& card, std::function<void()> closed) = 0;
};

}   // namespace platform::services
