#pragma once
#include "ostrane/LibraryDescription.h"
#include "ostrane/ZipArchive.h"

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrane {

// The content of one loaded library, in its zip held in memory: every entry its description lists must be there,
// XML entries are parsed at once, and custom data, sounds and the pages of texture atlases (one page per atlas
// entry of its name, in the order listed) are taken from the zip when first asked for, checked, and kept.
class AssetLibrary {
public:
    using Contents = ZipArchive::Contents;
    struct AtlasPage {
        Contents image;
        std::string xml;   // the page's descriptor, parsed when a texture atlas is made from it
    };
    struct Atlas {
        std::vector<AtlasPage> pages;
    };

    // Looks for the described entries and parses the XML ones; one that is missing or malformed is reported by
    // name and left out.
    AssetLibrary(const LibraryDescription& description, ZipArchive archive);

    const std::string& name() const { return _name; }
    bool complete() const { return _complete; }   // every described entry was there (and its XML well-formed)

    // The entry read on its first request; null (reported once) when it is not listed here, or damaged.
    const Contents* customData(std::string_view name) const { return take(_customData, name); }
    const Contents* audio(std::string_view name) const { return take(_audio, name); }
    bool hasAudio(std::string_view name) const { return _audio.contains(name); }
    const pugi::xml_document* xml(std::string_view name) const;
    // The atlas with every page that could be read (reported, one by one, the others); null when it is not here.
    const Atlas* atlas(std::string_view name) const;

private:
    struct Entry {
        std::string file;
        bool taken = false;
        std::optional<Contents> contents;   // once taken: none when it could not be read
    };
    using Entries = std::map<std::string, Entry, std::less<>>;
    struct AtlasEntry {
        std::vector<LibraryDescription::Entry> pages;   // as described, until first asked for
        Atlas atlas;                                    // then what could be read of them
    };

    void findEntries(const std::vector<LibraryDescription::Entry>& entries, Entries& into);
    bool parseXml(pugi::xml_document& document, std::string_view file);
    const Contents* take(Entries& entries, std::string_view name) const;

    std::string _name;
    ZipArchive _archive;
    bool _complete = true;
    // Filled in as entries are asked for: reading them changes nothing a caller can see but the time it takes.
    mutable Entries _customData;
    mutable Entries _audio;
    mutable std::map<std::string, AtlasEntry, std::less<>> _atlases;
    std::map<std::string, std::unique_ptr<pugi::xml_document>, std::less<>> _xml;
};

}   // namespace ostrane
