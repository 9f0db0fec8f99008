#pragma once
#include "ostrane/ExtButton.h"
#include "tidewhistle/screens/ManagedWindow.h"

#include <memory>

namespace tidewhistle {

// The page of the makers' other games. This platform has no embedded web view, so the window shows its close
// button, "button1", alone; cfg/windows.xml binds it to a pop.
class MoreGamesWindow final : public ManagedWindow {
public:
    void init() override;
    void adjustContent() override;
    void dispose() override;

private:
    std::unique_ptr<ostrane::ExtButton> _button;
};

}   // namespace tidewhistle
