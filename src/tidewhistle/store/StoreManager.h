#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/game/SaveSubObject.h"

#include <string_view>

namespace tidewhistle {

// The shop's catalogue of the build's platform: which items the player owns, what a purchase gives, the offers
// made after a run, and the state of all of it in the save under "store".
class StoreManager final : public platform::scene::EventDispatcher, public platform::runtime::Singleton<StoreManager> {
public:
    explicit StoreManager(Lock) {}

    void init();    // its save sub-object, then its state listeners
    void erase();   // nothing owned; the menus' badges are told, nothing is stored
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }

    static constexpr std::string_view NAME = "StoreManager";

private:
    void onEvent(platform::scene::Event& event);

    SaveSubObject _save{"store"};
};

}   // namespace tidewhistle
