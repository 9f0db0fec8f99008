#include "tidewhistle/game/SaveSubObject.h"

#include "platform/codec/DataReader.h"
#include "tidewhistle/game/SaveGame.h"

namespace tidewhistle {

// The save has dropped sub-objects of a wrong kind when it was read; one handed in otherwise is reported here.
void SaveSubObject::readSave(const nlohmann::ordered_json& saveObject) {
    const platform::codec::DataReader save(saveObject, std::string(SaveGame::SAVE_KEY));
    const std::optional<platform::codec::DataReader> own = save.optionalObject(_key);
    _value = own ? own->value() : nlohmann::ordered_json::object();
    save.reportFaults("");
}

void SaveSubObject::writeSave(nlohmann::ordered_json& saveObject) const {
    saveObject[std::string(_key)] = _value;
}

}   // namespace tidewhistle
