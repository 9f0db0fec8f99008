/*
 * Takes the requested state's id from the binding, once the base has handled its part, and drops
 * it on disposal.
 */
#include "tidewhistle/states/actions/GameStateTargetAction.h"

#include "platform/codec/Report.h"

namespace tidewhistle {

void GameStateTargetAction::initFromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element) {
    GameStateAction::initFromXml(button, element);
    const pugi::xml_attribute state = element.attribute("state");
    // An attribute that is present but empty still counts, giving an empty id and not none.
    if (state) {
        _stateId = state.value();
        return;
    }
    _stateId.reset();
    platform::codec::report("cfg/windows.xml", "the triggerAction of '{}' has no \"state\"; its requests are refused",
                            element.parent().name());
}

void GameStateTargetAction::dispose() {
    _stateId.reset();
    GameStateAction::dispose();
}

}   // namespace tidewhistle
