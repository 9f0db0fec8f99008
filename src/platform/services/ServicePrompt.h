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
// videos, the offer wall, leaderboards). The safe choice (cancel, reject, later) is the one a dismissed prompt
// answers with; it is the first unless the package says otherwise.
struct ServicePrompt {
    enum class Kind { Question, Card };

    Kind kind = Kind::Question;
    std::string title;
    std::string message;
    std::vector<ServiceChoice> choices;   // a card has one, its close button
    int safeChoice = 0;

    // The choice of an index; one out of range (a dismissal) counts as the safe choice.
    const ServiceChoice& choiceAt(int index) const;
    // The safe choice's index, within the choices (0 for a prompt without choices).
    int safeIndex() const;
};

}   // namespace platform::services
