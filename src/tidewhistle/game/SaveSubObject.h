#pragma once
#include <nlohmann/json.hpp>

#include <string_view>

namespace tidewhistle {

// One manager's key of the save object for a manager that does not read its own fields yet: the sub-object is
// kept as it was read and written back unchanged, so no progress is lost; an erase returns it to the defaults.
class SaveSubObject {
public:
    explicit SaveSubObject(std::string_view key) : _key(key) {}

    void readSave(const nlohmann::ordered_json& saveObject);    // a missing key keeps the defaults
    void writeSave(nlohmann::ordered_json& saveObject) const;   // replaces the key
    void erase() { _value = nlohmann::ordered_json::object(); }

    std::string_view key() const { return _key; }

private:
    std::string_view _key;
    nlohmann::ordered_json _value = nlohmann::ordered_json::object();
};

}   // namespace tidewhistle
