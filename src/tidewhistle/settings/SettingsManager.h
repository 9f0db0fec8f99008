#pragma once
#include "platform/runtime/Singleton.h"

namespace tidewhistle {

// Fills the settings page: the switches, the credits list and the reset and restore buttons, which ask
// for their confirmations through the state machine.
class SettingsManager final : public platform::runtime::Singleton<SettingsManager> {
public:
    explicit SettingsManager(Lock) {}

    void init();   // once, in the game's start-up order
};

}   // namespace tidewhistle
