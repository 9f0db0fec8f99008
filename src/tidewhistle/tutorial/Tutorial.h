#pragma once
#include "platform/runtime/Singleton.h"
#include "tidewhistle/game/SaveSubObject.h"

namespace tidewhistle {

// The guidance of the first runs: it slows the run down and shows a hint at the first ropes and jumps, and
// explains each power-up once in the player's life; what was explained is kept in the save under "tutorial".
class Tutorial final : public platform::runtime::Singleton<Tutorial> {
public:
    explicit Tutorial(Lock) {}

    void init();   // its save sub-object
    void erase() { _save.erase(); }
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }

private:
    SaveSubObject _save{"tutorial"};
};

}   // namespace tidewhistle
