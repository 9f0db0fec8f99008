#pragma once
#include "ostrane/LibraryDescription.h"
#include "ostrane/ZipArchive.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostrane {

// The content of one loaded library: every entry its description lists, read whole from its zip. Custom data
// and sounds stay bytes; XML entries are parsed; an atlas keeps the image bytes and descriptor text of each of its
// pages, one page per atlas entry of its name, in the order listed.
class AssetLibrary {
public:
    struct AtlasPage {
        std::vector<std::uint8_t> image;
        std::string xml;   // the page's descriptor, parsed when a texture atlas is made from it
    };
    struct Atlas {
        std::vector<AtlasPage> pages;
    };

    // Reads the described entries; a missing, damaged or malformed entry is reported by name and left out.
    AssetLibrary(const LibraryDescription& description, const ZipArchive& archive);

    const std::string& name() const { return _name; }
    bool complete() const { return _complete; }   // every described entry was read

    const std::vector<std::uint8_t>* customData(std::string_view name) const { return find(_customData, name); }
    const std::vector<std::uint8_t>* audio(std::string_view name) const { return find(_audio, name); }
    const pugi::xml_document* xml(std::string_view name) const;
    const Atlas* atlas(std::string_view name) const;

private:
    template <class Map>
    static const typename Map::mapped_type* find(const Map& map, std::string_view name) {
        auto found = map.find(name);
        return found == map.end() ? nullptr : &found->second;
    }

    void readBytes(const std::vector<LibraryDescription::Entry>& entries, const ZipArchive& archive,
                   std::map<std::string, std::vector<std::uint8_t>, std::less<>>& into);
    bool parseXml(pugi::xml_document& document, const ZipArchive& archive, std::string_view file);

    std::string _name;
    bool _complete = true;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> _customData;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> _audio;
    std::map<std::string, std::unique_ptr<pugi::xml_document>, std::less<>> _xml;
    std::map<std::string, Atlas, std::less<>> _atlases;
};

} // namespace ostrane
