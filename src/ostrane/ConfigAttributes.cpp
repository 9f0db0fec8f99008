#include "ostrane/ConfigAttributes.h"

#include <fmt/format.h>

#include <vector>

namespace ostrane {

namespace {

// "<sound name="jump">" for an element with a name, "<showAnimation>" otherwise.
std::string step(const pugi::xml_node& element) {
    const pugi::xml_attribute name = element.attribute("name");
    return name ? fmt::format("<{} name=\"{}\">", element.name(), name.value()) : fmt::format("<{}>", element.name());
}

// The file, then the elements from below the root down to this one (the root alone when it is the element).
std::string describe(const pugi::xml_node& element, std::string_view configName) {
    std::vector<pugi::xml_node> steps;
    for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) steps.push_back(node);
    if (steps.size() > 1) steps.pop_back();
    std::string where(configName);
    for (auto node = steps.rbegin(); node != steps.rend(); ++node) where += " " + step(*node);
    return where;
}

platform::codec::DataReader::Data attributesOf(const pugi::xml_node& element) {
    platform::codec::DataReader::Data attributes = platform::codec::DataReader::Data::object();
    for (const pugi::xml_attribute& attribute : element.attributes()) attributes[attribute.name()] = attribute.value();
    return attributes;
}

}   // namespace

ConfigAttributes::ConfigAttributes(const pugi::xml_node& element, std::string_view configName)
    : _where(describe(element, configName)), _attributes(attributesOf(element)),
      _reader(_attributes, _where, platform::codec::DataReader::Values::Text) {}

}   // namespace ostrane
