#pragma once
#include "ostrane/Action.h"

#include <nlohmann/json.hpp>

namespace tidewhistle {

// Base of the three state actions: the request's data, parsed once from the binding's "data" attribute and handed
// unchanged to every request (null when the binding carries none).
class GameStateAction : public ostrane::Action {
public:
    using Data = nlohmann::ordered_json;

    void initFromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element) override;
    void dispose() override;

    void setData(Data data) { _data = std::move(data); }
    const Data& data() const { return _data; }

private:
    Data _data;
};

}   // namespace tidewhistle
