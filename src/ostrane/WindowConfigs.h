#pragma once
#include "ostrane/AssetFolder.h"
#include "platform/runtime/Singleton.h"

#include <pugixml.hpp>

#include <string_view>

namespace ostrane {

// cfg/windows.xml: under the root `windows`, one element per window configuration, named by the window's name.
class WindowConfigs : public platform::runtime::Singleton<WindowConfigs> {
public:
    static constexpr std::string_view WINDOWS_CONFIG = "cfg/windows.xml";

    explicit WindowConfigs(Lock) {}

    // False (reported) when the file is missing, malformed or has another root; windows then keep their defaults.
    bool init(const AssetFolder& assets);
    // The element of that window, or an empty node (reported) when there is none.
    pugi::xml_node find(std::string_view windowName) const;

private:
    pugi::xml_document _document;
    pugi::xml_node _root;
};

}   // namespace ostrane
