/*
 * Parses the JSON that a button's binding hands to its state request.
 */
#include "tidewhistle/states/actions/GameStateAction.h"

#include "platform/codec/Report.h"

namespace tidewhistle {

void GameStateAction::initFromXml(platform::scene::DisplayObject* /*button*/, const pugi::xml_node& element) {
    const pugi::xml_attribute data = element.attribute("data");
    // Parsing with exceptions off turns bad text into a discarded value, reported and replaced by
    // null below; a missing attribute gives null without a report.
    _data = data ? Data::parse(data.value(), nullptr, false) : Data();
    if (!_data.is_discarded()) return;
    platform::codec::report("cfg/windows.xml",
                            "the \"data\" of the triggerAction of '{}' is no JSON ({}); it carries null",
                            element.parent().name(), data.value());
    _data = nullptr;
}

void GameStateAction::dispose() {
    _data = nullptr;
}

}   // namespace tidewhistle
