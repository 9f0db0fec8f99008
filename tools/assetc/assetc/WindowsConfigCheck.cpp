/*
 * Walks the window configuration and checks it element by element. run() loads the file and passes
 * each window to checkWindow(), which checks its attributes and hands animations and components on
 * to their own methods. Windows are declared in the asset index, while the music, sounds, texts,
 * actions and states they mention are entered as references with their place in the file. Faults
 * are collected in the diagnostics and the walk goes on.
 */
#include "assetc/WindowsConfigCheck.h"

#include "assetc/JsonNode.h"
#include "assetc/XmlSource.h"

#include <cstring>
#include <string_view>

namespace assetc {

namespace {

// The null at the end stops the loop in checkAnimation(), so new names go before it.
constexpr const char* SHOW_NUMBERS[] = {"duration", "scaleFrom", "rotateFrom", "slideFromX", "slideFromY", nullptr};
constexpr const char* HIDE_NUMBERS[] = {"duration", "scaleTo", "rotateTo", "slideToX", "slideToY", nullptr};

bool isNamed(const pugi::xml_node& node, const char* name) {
    return std::strcmp(node.name(), name) == 0;
}

// The point is part of the match, so the class needs a package before it:
// "game.ActionSetGameState" matches, a bare "ActionSetGameState" does not.
bool actionNeedsState(std::string_view action) {
    return action.ends_with(".ActionSetGameState") || action.ends_with(".ActionPushGameState");
}

}   // namespace

void WindowsConfigCheck::run(const std::filesystem::path& file, AssetIndex& index, Diagnostics& diagnostics) {
    pugi::xml_document document;
    // load() has already reported why it failed.
    if (!XmlSource::load(document, file, "windows", diagnostics)) return;
    WindowsConfigCheck check(file.string(), index, diagnostics);
    for (const auto& window : document.child("windows").children())
        if (window.type() == pugi::node_element) check.checkWindow(window);
}

void WindowsConfigCheck::checkWindow(const pugi::xml_node& window) {
    _index.declare(NameKind::Window, window.name());
    requireNumber(window, "x");
    requireNumber(window, "y");
    // A missing attribute reads as an empty string in pugixml, which is no boolean, so leaving out
    // modal is a fault as well.
    if (!XmlSource::isBoolean(window.attribute("modal"))) fault(window, "modal", "expected true or false");
    requireFraction(window, "darken");
    referIfSet(NameKind::Music, window, "music");
    for (const auto& child : window.children()) {
        if (child.type() != pugi::node_element) continue;
        if (isNamed(child, "showAnimation"))
            checkAnimation(child, "fadeIn", SHOW_NUMBERS);
        else if (isNamed(child, "hideAnimation"))
            checkAnimation(child, "fadeOut", HIDE_NUMBERS);
        else if (isNamed(child, "components"))
            checkComponents(child);
        else
            fault(child, nullptr, "expected showAnimation, hideAnimation or components");
    }
}

// Every attribute is mandatory once the animation element is there. The fade is a boolean, the
// listed names are numbers.
void WindowsConfigCheck::checkAnimation(const pugi::xml_node& animation, const char* fade, const char* const* numbers) {
    if (!XmlSource::isBoolean(animation.attribute(fade))) fault(animation, fade, "expected true or false");
    for (auto name = numbers; *name; ++name) requireNumber(animation, *name);
}

void WindowsConfigCheck::checkComponents(const pugi::xml_node& parent) {
    for (const auto& component : parent.children()) {
        // A triggerAction describes the component around it and is not a component itself, so it
        // is skipped here and checked from its parent below.
        if (component.type() != pugi::node_element || isNamed(component, "triggerAction")) continue;
        referIfSet(NameKind::Sound, component, "triggerSound");
        referIfSet(NameKind::Text, component, "text");
        if (const auto action = component.child("triggerAction")) checkAction(action);
        // Descends without regard to the element's name, so components are checked at any depth.
        // An element without children ends the recursion.
        checkComponents(component);
    }
}

void WindowsConfigCheck::checkAction(const pugi::xml_node& action) {
    const std::string actionClass = action.attribute("action").value();
    _index.refer(NameKind::Action, actionClass, {_file, XmlSource::path(action, "action")});
    // Tests that the attribute is present, not that it has a value, so state="" is still entered
    // as a reference. A state is optional for other actions, but checked whenever it is given.
    if (action.attribute("state"))
        _index.refer(NameKind::State, action.attribute("state").value(), {_file, XmlSource::path(action, "state")});
    else if (actionNeedsState(actionClass))
        fault(action, "state", "this action needs the state id it requests");
    if (!action.attribute("data")) return fault(action, "data", "every action carries a data object, at least {}");
    // The final false turns off exceptions: malformed JSON comes back as a discarded value, which
    // is reported below like JSON of the wrong type.
    const auto data = JsonNode::Json::parse(action.attribute("data").value(), nullptr, false);
    if (data.is_discarded() || !data.is_object())
        fault(action, "data", "expected a JSON object such as {} or {\"reset\": true}");
}

// A null attribute means that the element itself is at fault, and the path then names only the
// element.
void WindowsConfigCheck::fault(const pugi::xml_node& node, const char* attribute, const std::string& problem) {
    _diagnostics.error(_file, attribute ? XmlSource::path(node, attribute) : XmlSource::path(node), problem);
}

void WindowsConfigCheck::referIfSet(NameKind kind, const pugi::xml_node& node, const char* attribute) {
    // A missing attribute and an empty one both read as an empty string here, and neither counts
    // as a reference.
    const std::string name = node.attribute(attribute).value();
    if (!name.empty()) _index.refer(kind, name, {_file, XmlSource::path(node, attribute)});
}

void WindowsConfigCheck::requireNumber(const pugi::xml_node& node, const char* attribute) {
    if (!XmlSource::number(node.attribute(attribute))) fault(node, attribute, "expected a number");
}

void WindowsConfigCheck::requireFraction(const pugi::xml_node& node, const char* attribute) {
    const auto value = XmlSource::number(node.attribute(attribute));
    // The missing value is tested first, because the comparisons dereference it.
    if (!value || *value < 0 || *value > 1) fault(node, attribute, "expected a number from 0 to 1");
}

}   // namespace assetc
