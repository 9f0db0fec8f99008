#pragma once
#include "platform/runtime/Singleton.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

// The device's alert dialog: a title, a message and buttons, one of them the safe choice (cancel, stay,
// decline) that a dismissal answers with; the chosen button's index comes back to a callback on the next frame.
// With a window it is an SDL message box; without one the scripted choice answers.
class NativeAlert : public Singleton<NativeAlert> {
public:
    using Callback = std::function<void(int chosenIndex)>;

    explicit NativeAlert(Lock);

    // safeChoice is the index of the safe button (one out of range counts as the first).
    void show(std::string title, std::string message, std::vector<std::string> labels, Callback callback,
              int safeChoice = 0);
    // The index that answers alerts while no window is attached (each alert's safe choice until set); limited to
    // the last button.
    void setScriptedChoice(int index) { _scriptedChoice = index; }
    void attachWindow(SDL_Window* window) { _window = window; }   // null: answer by the scripted choice

    // By the frame loop, between frames: answers the alerts shown before the call, in order.
    void update();

    // The index a message box's answer stands for: a button's id, or for no button (the box was closed, or
    // Escape pressed without a button for it) the safe choice.
    static int choiceOf(int buttonId, int buttons, int safeChoice);

private:
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> labels;
        Callback callback;
        int safeChoice = 0;
    };

    int answer(const Alert& alert) const;
    int askUser(const Alert& alert) const;
    int scriptedAnswer(const Alert& alert) const;

    SDL_Window* _window = nullptr;   // not owned
    std::optional<int> _scriptedChoice;
    std::vector<Alert> _pending;
    std::vector<Alert> _answering;
};

}   // namespace platform::runtime
