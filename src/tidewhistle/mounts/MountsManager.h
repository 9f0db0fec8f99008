#pragma once
#include "platform/runtime/Singleton.h"
#include "tidewhistle/game/SaveSubObject.h"

namespace tidewhistle {

// Knows the flying mounts and which one the player has selected, kept in the save under "mounts", and builds
// a fresh mount of that kind for every run.
class MountsManager final : public platform::runtime::Singleton<MountsManager> {
public:
    explicit MountsManager(Lock) {}

    void init();   // its save sub-object
    void erase() { _save.erase(); }
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }

private:
    SaveSubObject _save{"mounts"};
};

}   // namespace tidewhistle
