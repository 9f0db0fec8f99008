#include "ostrane/ExtButton.h"
#include "ostrane/AudioManager.h"
#include "platform/runtime/Lifeline.h"

namespace ostrane {

namespace {

void disposeAction(std::unique_ptr<Action> action) {
    if (action) action->dispose();
}

}   // namespace

ExtButton::~ExtButton() {
    disposeAction(std::move(_triggerAction));
}

void ExtButton::setTriggerAction(std::unique_ptr<Action> action) {
    disposeAction(std::exchange(_triggerAction, std::move(action)));
}

void ExtButton::dispose() {
    disposeAction(std::move(_triggerAction));
    Button::dispose();
}

// The action runs last and is held here while it runs: it may change the screens so that this button's window,
// and the button with it, is destroyed, or it may put another action in its place.
void ExtButton::trigger() {
    if (_triggerSound >= 0) AudioManager::instance().playSound(_triggerSound);
    platform::runtime::Lifeline::Watch watch(lifeline());
    Button::trigger();
    if (watch.gone() || !_triggerAction) return;
    std::unique_ptr<Action> running = std::move(_triggerAction);
    running->doAction();
    if (!watch.gone() && !_triggerAction) {
        _triggerAction = std::move(running);
        return;
    }
    running->dispose();
}

}   // namespace ostrane
