#pragma once
#include "ostrane/Action.h"
#include "platform/ui/Button.h"

#include <memory>

namespace ostrane {

// The framework's button: a UI-kit button that, when triggered, plays its trigger sound, announces the
// trigger (UiEvent::TRIGGERED) and runs its trigger action. cfg/windows.xml binds both; code may replace the
// action at any time. The button owns its action.
class ExtButton : public platform::ui::Button {
public:
    ExtButton() = default;
    ~ExtButton() override;

    Action* triggerAction() const { return _triggerAction.get(); }
    // Replaces the action; the one it had is disposed (after its run, when it is running now).
    void setTriggerAction(std::unique_ptr<Action> action);
    int triggerSound() const { return _triggerSound; }
    void setTriggerSound(int audioItemId) { _triggerSound = audioItemId; }   // -1: none

    void dispose() override;

protected:
    void trigger() override;

private:
    std::unique_ptr<Action> _triggerAction;
    int _triggerSound = -1;
};

}   // namespace ostrane
