#pragma once
#include <pugixml.hpp>

#include <string_view>

namespace platform::scene {

// Loads a texture or font descriptor and finds its root element, reporting on stderr, with the kind and the
// source name, why it could not.
class XmlDescriptor {
public:
    // The root element named `rootName`, or an empty node after the report.
    static pugi::xml_node load(pugi::xml_document& doc, std::string_view xml, std::string_view kind,
                               std::string_view sourceName, const char* rootName);
};

}   // namespace platform::scene
