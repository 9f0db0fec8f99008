#include "tidewhistle/states/actions/GameStateAction.h"

#include <fmt/core.h>

#include <cstdio>

namespace tidewhistle {

void GameStateAction::initFromXml(platform::scene::DisplayObject* /*button*/, const pugi::xml_node& element) {
    const pugi::xml_attribute data = element.attribute("data");
    _data = data ? Data::parse(data.value(), nullptr, false) : Data();
    if (!_data.is_discarded()) return;
    fmt::print(stderr, "tidewhistle: cfg/windows.xml: the \"data\" of the triggerAction of '{}' is no JSON ({}); it "
                       "carries null\n", element.parent().name(), data.value());
    _data = nullptr;
}

void GameStateAction::dispose() { _data = nullptr; }

} // namespace tidewhistle
