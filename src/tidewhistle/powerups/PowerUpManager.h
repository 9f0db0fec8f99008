#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/game/SaveSubObject.h"

#include <set>

namespace tidewhistle {

// Holds the four power-ups with their upgrade levels and stocks, switches them on and off during a run and
// relays their events; it applies bought upgrades and consumables and keeps them in the save under "powerUps".
class PowerUpManager final : public platform::scene::EventDispatcher,
                             public platform::runtime::Singleton<PowerUpManager> {
public:
    explicit PowerUpManager(Lock) {}

    void init();   // its listeners, then its save sub-object
    void erase() { _save.erase(); }
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }

    // How many of the power-up the player holds in stock, to use in a run; none until the stocks are kept.
    int consumableQuantity(int /*powerUpId*/) const { return 0; }
    void reset() { _enabled.clear(); }   // every power-up off before a run
    void update() {}                     // one sub-step of the power-ups' timers
    // Switches a power-up on or off and announces it; the payload of both events is the power-up's id.
    void setEnabled(int powerUpId, bool enabled);
    bool enabled(int powerUpId) const { return _enabled.contains(powerUpId); }

    static constexpr std::string_view NAME = "PowerUpManager";

private:
    void onEvent(platform::scene::Event& event);

    SaveSubObject _save{"powerUps"};
    std::set<int> _enabled;   // the ids of the power-ups that are on
};

}   // namespace tidewhistle
