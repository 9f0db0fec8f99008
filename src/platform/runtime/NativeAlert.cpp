/*
 * Queues alerts and answers them later, in update(), so show() does not block. The answer comes
 * from an SDL message box when a window is attached; without one, or when the box fails, the
 * scripted choice or else the alert's safe one is used.
 */
#include "platform/runtime/NativeAlert.h"

#include "platform/codec/Report.h"

#include <algorithm>
#include <utility>

namespace platform::runtime {
namespace {

// A message box takes the focus from the game window; that is not the application going to the background.
int dropFocusChanges(void*, SDL_Event* event) {
    bool focus = event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                    event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    return focus ? 0 : 1;
}

}   // namespace

NativeAlert::NativeAlert(Lock) {}

void NativeAlert::show(std::string title, std::string message, std::vector<std::string> labels, Callback callback,
                       int safeChoice) {
    if (labels.empty()) labels.emplace_back("OK");
    // Out of range becomes 0: with two labels, 5 is stored as 0. askUser() indexes its buttons
    // with this value unchecked.
    safeChoice = choiceOf(safeChoice, static_cast<int>(labels.size()), 0);
    _pending.push_back({std::move(title), std::move(message), std::move(labels), std::move(callback), safeChoice});
}

void NativeAlert::update() {
    // A callback that calls update() again returns here, so _answering is not changed under the
    // loop below.
    if (_pending.empty() || !_answering.empty()) return;
    // show() called from a callback adds to _pending, so that alert waits for the next update().
    std::swap(_pending, _answering);
    for (auto& alert : _answering) {
        int chosen = answer(alert);
        if (alert.callback) alert.callback(chosen);
    }
    _answering.clear();
}

int NativeAlert::choiceOf(int buttonId, int buttons, int safeChoice) {
    if (buttonId >= 0 && buttonId < buttons) return buttonId;
    return safeChoice >= 0 && safeChoice < buttons ? safeChoice : 0;
}

int NativeAlert::answer(const Alert& alert) const {
    return _window ? askUser(alert) : scriptedAnswer(alert);
}

int NativeAlert::scriptedAnswer(const Alert& alert) const {
    if (!_scriptedChoice) return alert.safeChoice;
    // With three labels a scripted 7 gives 2 and -1 gives 0; show() made sure there is at least
    // one label.
    return std::clamp(*_scriptedChoice, 0, static_cast<int>(alert.labels.size()) - 1);
}

// Return and Escape both pick the safe button, and closing the box counts as it too: only a click chooses
// anything else.
int NativeAlert::askUser(const Alert& alert) const {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < alert.labels.size(); ++i)
        buttons.push_back({0, static_cast<int>(i), alert.labels[i].c_str()});
    buttons[static_cast<std::size_t>(alert.safeChoice)].flags |=
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                           _window,
                           alert.title.c_str(),
                           alert.message.c_str(),
                           static_cast<int>(buttons.size()),
                           buttons.data(),
                           nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        codec::report("alert", "cannot show '{}': {}; answering with the scripted choice", alert.title, SDL_GetError());
        return scriptedAnswer(alert);
    }
    // The box has closed by now, but its focus events wait in the queue; left there, the next
    // event poll would deactivate the game.
    SDL_FilterEvents(dropFocusChanges, nullptr);
    return choiceOf(chosen, static_cast<int>(buttons.size()), alert.safeChoice);
}

}   // namespace platform::runtime
