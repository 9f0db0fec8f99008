#include "tidewhistle/game/SaveSubObject.h"

namespace tidewhistle {

void SaveSubObject::readSave(const nlohmann::ordered_json& saveObject) {
    const auto found = saveObject.find(_key);
    _value = found != saveObject.end() && found->is_object() ? *found : nlohmann::ordered_json::object();
}

void SaveSubObject::writeSave(nlohmann::ordered_json& saveObject) const {
    saveObject[std::string(_key)] = _value;
}

} // namespace tidewhistle
