#pragma once
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrane {

// One library of cfg/assets.xml: its name, the zip's url inside the assets folder, and the entries it holds,
// each a name and the file inside the zip (a texture atlas also names its XML file).
struct LibraryDescription {
    struct Entry {
        std::string name;
        std::string file;
        std::string xml;   // texture atlases only
    };

    std::string name;
    std::string url;
    std::vector<Entry> customData;
    std::vector<Entry> textureAtlases;
    std::vector<Entry> xml;
    std::vector<Entry> audio;

    // The description of a `library` element; none (reported, naming the config) when it lacks its name or url
    // or names a file outside its folder. An unusable entry is reported and left out.
    static std::optional<LibraryDescription> fromXml(const pugi::xml_node& library, std::string_view configName);
};

}   // namespace ostrane
