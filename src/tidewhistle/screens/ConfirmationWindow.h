#pragma once
#include "ostrane/ExtButton.h"
#include "ostrane/ExtTextField.h"
#include "platform/scene/ThreeSliceImage.h"
#include "tidewhistle/screens/ManagedWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace tidewhistle {

// A message box with one to three buttons, "button1" to "button3", spread across the stage under the message.
// It decides nothing: cfg/windows.xml binds each button to the action that answers the dialog, and gives the
// message, which the dialog's manager may replace while the dialog's state is being entered.
class ConfirmationWindow final : public ManagedWindow {
public:
    static constexpr int MAX_BUTTONS = 3;

    explicit ConfirmationWindow(int buttons);   // 1 to 3; others are brought into that range
    ~ConfirmationWindow() override;

    void init() override;
    void adjustContent() override;
    void dispose() override;

    const std::string& message() const;
    void setMessage(std::string message);   // lays the dialog out again at once

private:
    int _buttonCount;
    std::unique_ptr<platform::scene::ThreeSliceImage> _background;   // the box, lowest in the window
    std::unique_ptr<ostrane::ExtTextField> _messageTextField;        // "messageTextField"
    std::vector<std::unique_ptr<ostrane::ExtButton>> _buttons;       // in order of their numbers
};

}   // namespace tidewhistle
