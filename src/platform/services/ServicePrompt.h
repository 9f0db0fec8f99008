#pragma once
#include <string>
#include <vector>

namespace platform::services {

// One answer the player may give to a prompt: the button's label and the outcome word it stands for.
struct ServiceChoice {
    std::string label;
    std::string outcome;
};

// What a package puts before the player: a question (purchases, sign-in, posts) or a full-screen card (ads,
// videos, the offer wall, leaderboards). The first choice is the safe one, taken when a prompt is dismissed.
struct ServicePrompt {
    enum class Kind { Question, Card };

    Kind kind = Kind::Question;
    std::string title;
    std::string message;
    std::vector<ServiceChoice> choices;   // a card has one, its close button
};

} // namespace platform::services
