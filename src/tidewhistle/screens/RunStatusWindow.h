#pragma once
#include "ostrane/ExtTextField.h"
#include "tidewhistle/screens/MWindow.h"

#include <memory>

namespace tidewhistle {

// Base of the screens over a run (the pause menu and the level end): the five standard buttons with their labels
// and a title across the top, "titleTextField", whose text cfg/windows.xml gives.
class RunStatusWindow : public MWindow {
public:
    void init() override;
    void adjustContent() override;
    void dispose() override;

protected:
    std::unique_ptr<ostrane::ExtTextField> _titleTextField;
};

}   // namespace tidewhistle
