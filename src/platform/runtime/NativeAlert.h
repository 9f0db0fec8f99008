#pragma once
#include "platform/runtime/Singleton.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::runtime {

// The device's alert dialog: a title, a message and buttons; the chosen button's index comes back to a callback
// on the next frame. With a window it is an SDL message box; without one the scripted choice answers.
class NativeAlert : public Singleton<NativeAlert> {
public:
    using Callback = std::function<void(int chosenIndex)>;

    explicit NativeAlert(Lock);

    void show(std::string title, std::string message, std::vector<std::string> labels, Callback callback);
    // The index that answers alerts while no window is attached (0 unless set); limited to the last button.
    void setScriptedChoice(int index) { _scriptedChoice = index; }
    void attachWindow(SDL_Window* window) { _window = window; }   // null: answer by the scripted choice

    // By the frame loop, between frames: answers the alerts shown before the call, in order.
    void update();

private:
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> labels;
        Callback callback;
    };

    int answer(const Alert& alert) const;
    int askUser(const Alert& alert) const;
    int scriptedAnswer(const Alert& alert) const;

    SDL_Window* _window = nullptr;   // not owned
    int _scriptedChoice = 0;
    std::vector<Alert> _pending;
    std::vector<Alert> _answering;
};

} // namespace platform::runtime
