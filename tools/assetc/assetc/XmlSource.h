#pragma once
#include "assetc/Diagnostics.h"

#include <pugixml.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace assetc {

// Loading and reading an XML source for a check: parse faults and malformed values become diagnostics that name
// the file and the element path ("mainMenuWindow/components/bottom@music").
class XmlSource {
public:
    // False (with a diagnostic) when the file is missing, not XML, or its root element is not `root`.
    static bool load(pugi::xml_document& document, const std::filesystem::path& file, const char* root,
                     Diagnostics& diagnostics);

    static std::string path(const pugi::xml_node& node);                          // element names from the root
    static std::string path(const pugi::xml_node& node, const char* attribute);   // ... then @attribute
    static std::optional<double> number(const pugi::xml_attribute& attribute);
    static bool isBoolean(const pugi::xml_attribute& attribute);   // "true" or "false"
};

}   // namespace assetc
