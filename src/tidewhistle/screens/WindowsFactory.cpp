/*
 * Chooses a window by its id, trying the numbered confirmation dialogs first and then the
 * more-games page.
 */
#include "tidewhistle/screens/WindowsFactory.h"

#include "platform/codec/Report.h"
#include "tidewhistle/screens/ConfirmationWindow.h"
#include "tidewhistle/screens/MoreGamesWindow.h"

#include <fmt/core.h>

namespace tidewhistle {

std::unique_ptr<ManagedWindow> WindowsFactory::createObject(const std::string& id) {
    // The number in the id becomes the constructor argument: "CONFIRMATION_DIALOG_2" builds a
    // dialog with two buttons, while "CONFIRMATION_DIALOG_0" matches nothing and is reported.
    for (int buttons = 1; buttons <= ConfirmationWindow::MAX_BUTTONS; ++buttons)
        if (id == fmt::format("CONFIRMATION_DIALOG_{}", buttons)) return std::make_unique<ConfirmationWindow>(buttons);
    if (id == "MORE_GAMES") return std::make_unique<MoreGamesWindow>();
    platform::codec::report("WindowsFactory", "no window for the id \"{}\"", id);
    return nullptr;
}

}   // namespace tidewhistle
