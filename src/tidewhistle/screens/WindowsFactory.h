#pragma once
#include "platform/runtime/Singleton.h"
#include "tidewhistle/screens/IWindowFactory.h"

namespace tidewhistle {

// Builds the windows whose construction needs more than a class name: the confirmation dialogs with one to three
// buttons ("CONFIRMATION_DIALOG_1" to "_3") and the more-games page ("MORE_GAMES").
class WindowsFactory final : public IWindowFactory, public platform::runtime::Singleton<WindowsFactory> {
public:
    explicit WindowsFactory(Lock) {}

    void init() {}
    void clear() {}

    // A new window for the id, or null (reported) for an id it does not know.
    std::unique_ptr<ManagedWindow> createObject(const std::string& id) override;
};

}   // namespace tidewhistle
