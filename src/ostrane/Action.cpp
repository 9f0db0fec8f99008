/*
 * Makes an action from its XML element: the class name is read, the registry creates the object,
 * and the object then reads its own settings.
 */
#include "ostrane/Action.h"
#include "ostrane/ClassRegistry.h"
#include "ostrane/ConfigAttributes.h"
#include "platform/codec/Report.h"

#include <string>

namespace ostrane {

using platform::codec::report;

// Does nothing, so an action without settings need not override it.
void Action::initFromXml(platform::scene::DisplayObject* /*button*/, const pugi::xml_node& /*element*/) {}

std::unique_ptr<Action> Action::fromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element,
                                        std::string_view configName) {
    const ConfigAttributes attributes(element, configName);
    const std::string className = attributes.read().text("action", "");
    if (className.empty()) {
        report(attributes.where(), "names no action class");
        return nullptr;
    }
    std::unique_ptr<Action> action = ClassRegistry<Action>::create(className);
    if (!action) {
        report(attributes.where(), "the action is left out");
        return nullptr;
    }
    // Called on the finished object, so the derived class's override runs.
    action->initFromXml(button, element);
    return action;
}

}   // namespace ostrane
