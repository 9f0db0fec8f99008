#pragma once
#include "platform/runtime/Singleton.h"
#include "tidewhistle/screens/IWindowFactory.h"
#include "tidewhistle/util/GameTexts.h"

#include <optional>
#include <string_view>

namespace tidewhistle {

// Builds the tabbed windows of the shop ("SHOP"), the scores ("SCORES"), the offers ("MORE") and the settings
// ("SETTINGS"), a new window on every call.
class SmartTabbedWindowsFactory final : public IWindowFactory,
                                        public platform::runtime::Singleton<SmartTabbedWindowsFactory> {
public:
    explicit SmartTabbedWindowsFactory(Lock) {}

    void init() {}
    void clear() {}

    // A new window for the id, or null (reported) for an id it does not know.
    std::unique_ptr<ManagedWindow> createObject(const std::string& id) override;

private:
    static std::optional<GameTexts::Key<>> titleKey(std::string_view id);   // none for an unknown id
};

}   // namespace tidewhistle
