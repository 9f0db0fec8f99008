#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/game/SaveSubObject.h"

#include <optional>
#include <string_view>

namespace tidewhistle {

struct ItemData;

// The shop's catalogue of the build's platform: which items the player owns, what a purchase gives, the offers
// made after a run, and the state of all of it in the save under "store".
class StoreManager final : public platform::scene::EventDispatcher, public platform::runtime::Singleton<StoreManager> {
public:
    explicit StoreManager(Lock) {}

    void init();    // its save sub-object, then its state listeners
    void erase();   // nothing owned; the menus' badges are told, nothing is stored
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }

    // The catalogue item of an id; none where the id has no item (there is no catalogue yet).
    const ItemData* products(int) const { return nullptr; }

    // The total distance in metres at which the run mode item unlocks itself, and its activation; none and
    // nothing while there is no catalogue.
    std::optional<double> runModeUnlockDistance() const { return std::nullopt; }
    void activateRunMode() {}

    // Set by the run when it unlocks the run mode: the next level end announces it.
    bool showGameModeRunUnlocked() const { return _showGameModeRunUnlocked; }
    void setShowGameModeRunUnlocked(bool show) { _showGameModeRunUnlocked = show; }

    static constexpr std::string_view NAME = "StoreManager";

private:
    void onEvent(platform::scene::Event& event);

    SaveSubObject _save{"store"};
    bool _showGameModeRunUnlocked = false;
};

}   // namespace tidewhistle
