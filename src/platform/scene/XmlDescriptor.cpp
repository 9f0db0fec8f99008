#include "platform/scene/XmlDescriptor.h"

#include <cstdio>

namespace platform::scene {

pugi::xml_node XmlDescriptor::load(pugi::xml_document& doc, std::string_view xml, std::string_view kind,
                                   std::string_view sourceName, const char* rootName) {
    const int k = static_cast<int>(kind.size());
    const int s = static_cast<int>(sourceName.size());
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        std::fprintf(stderr, "scene: %.*s %.*s is not valid XML: %s at offset %td\n", k, kind.data(), s,
                     sourceName.data(), parsed.description(), parsed.offset);
        return {};
    }
    pugi::xml_node root = doc.child(rootName);
    if (!root)
        std::fprintf(stderr, "scene: %.*s %.*s has no %s element\n", k, kind.data(), s, sourceName.data(), rootName);
    return root;
}

} // namespace platform::scene
