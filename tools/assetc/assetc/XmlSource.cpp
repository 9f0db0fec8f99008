/*
 * Helpers for checking XML files with pugixml: loading with a required root element, naming a
 * place in a file for messages, and strict reading of attribute values. Missing attributes read as
 * empty text, so number() and isBoolean() refuse them without a separate test.
 */
#include "assetc/XmlSource.h"

#include <cstdlib>
#include <cstring>

namespace assetc {

bool XmlSource::load(pugi::xml_document& document, const std::filesystem::path& file, const char* root,
                     Diagnostics& diagnostics) {
    const auto parsed = document.load_file(file.c_str());
    if (!parsed) {
        diagnostics.error(file.string(), "", std::string("is not readable XML: ") + parsed.description());
        return false;
    }
    if (!document.child(root)) {
        diagnostics.error(file.string(), root, "the root element is missing");
        return false;
    }
    return true;
}

std::string XmlSource::path(const pugi::xml_node& node) {
    // The root element is the same in every entry of a file, so the path starts below it.
    std::string result;
    // Climbs to the root, whose parent is the document and not an element, and puts each name in
    // front. For a button "buy" in windows/shop/components this grows from "buy" to
    // "components/buy" to "shop/components/buy". The root itself gives an empty path.
    for (auto element = node; element.parent().type() == pugi::node_element; element = element.parent())
        result.insert(0, result.empty() ? std::string(element.name()) : std::string(element.name()).append("/"));
    return result;
}

std::string XmlSource::path(const pugi::xml_node& node, const char* attribute) {
    return path(node) + "@" + attribute;
}

std::optional<double> XmlSource::number(const pugi::xml_attribute& attribute) {
    const char* text = attribute.value();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must be a number: "12px" stops at the p and is refused. Empty text needs its
    // own test, since there the end pointer also rests on the terminator.
    if (!*text || *end) return std::nullopt;
    return value;
}

// Only these exact lower-case words count; "True" and "1" do not.
bool XmlSource::isBoolean(const pugi::xml_attribute& attribute) {
    return std::strcmp(attribute.value(), "true") == 0 || std::strcmp(attribute.value(), "false") == 0;
}

}   // namespace assetc
