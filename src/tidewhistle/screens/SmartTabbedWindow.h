#pragma once
#include "ostrane/ExtButton.h"
#include "ostrane/ExtTextField.h"
#include "tidewhistle/screens/ManagedWindow.h"

#include <memory>
#include <string>

namespace tidewhistle {

// A tabbed window of the shop, scores, offers or settings: a back button, "backButton", which cfg/windows.xml binds
// to a pop, and the window's title across the top.
class SmartTabbedWindow final : public ManagedWindow {
public:
    explicit SmartTabbedWindow(std::string title);
    ~SmartTabbedWindow() override;

    void init() override;
    void adjustContent() override;
    void dispose() override;

private:
    std::string _title;
    std::unique_ptr<ostrane::ExtButton> _backButton;
    std::unique_ptr<ostrane::ExtTextField> _titleTextField;
};

}   // namespace tidewhistle
