#pragma once
#include <pugixml.hpp>

#include <memory>
#include <string_view>

namespace platform::scene {
class DisplayObject;
}

namespace ostrane {

// Base of the trigger actions that cfg/windows.xml binds to buttons: made by full class name (registered with
// ClassRegistry<Action>) from a `triggerAction` element, initialised once from it, run on every trigger.
class Action {
public:
    virtual ~Action() = default;

    // Reads the action's settings from its element; `button` is the object it is bound to.
    virtual void initFromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element);
    virtual void doAction() = 0;
    virtual void dispose() {}

    // The action named by the element's `action` attribute, initialised from the element; null (reported,
    // naming the config) when the attribute is missing or names no registered action.
    static std::unique_ptr<Action> fromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element,
                                           std::string_view configName);
};

}   // namespace ostrane
