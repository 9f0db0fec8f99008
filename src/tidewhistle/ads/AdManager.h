#pragma once
#include "platform/runtime/Singleton.h"

#include <string_view>

namespace platform::scene {
class Event;
}

namespace tidewhistle {

// The free coins of advertising: rewarded videos and, on Android, the offer wall's points, credited to the
// standard currency and announced in a reward dialog when the player asked for them in the "more" screen.
class AdManager final : public platform::runtime::Singleton<AdManager> {
public:
    explicit AdManager(Lock) {}

    void init();                  // its state listener
    void checkTapjoyPoints() {}   // asks the running offer wall for the player's points; without one, nothing

    static constexpr std::string_view NAME = "AdManager";

private:
    void onEvent(platform::scene::Event& event);
};

}   // namespace tidewhistle
