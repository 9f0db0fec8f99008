#include "ostrane/Action.h"
#include "ostrane/ClassRegistry.h"

#include <fmt/core.h>

#include <cstdio>

namespace ostrane {

void Action::initFromXml(platform::scene::DisplayObject* /*button*/, const pugi::xml_node& /*element*/) {}

std::unique_ptr<Action> Action::fromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element,
                                        std::string_view configName) {
    const std::string_view className = element.attribute("action").value();
    if (className.empty()) {
        fmt::print(stderr, "[ostrane] {}: a triggerAction under '{}' names no action class\n", configName,
                   element.parent().name());
        return nullptr;
    }
    std::unique_ptr<Action> action = ClassRegistry<Action>::create(className);
    if (!action) {
        fmt::print(stderr, "[ostrane] {}: the triggerAction of '{}' is left out\n", configName, element.parent().name());
        return nullptr;
    }
    action->initFromXml(button, element);
    return action;
}

} // namespace ostrane
