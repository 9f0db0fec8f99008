/*
 * Turns one library element of a config into a checked description, strict about the library and
 * lenient about its entries. fromXml settles the library's own name and url first and gives up if
 * either fails, then collects the child elements kind by kind through readEntry. Both pass their
 * names to usableFile, so the url and each entry's file in a returned description have passed
 * AssetFolder's check.
 */
#include "ostrane/LibraryDescription.h"
#include "ostrane/AssetFolder.h"
#include "ostrane/ConfigAttributes.h"
#include "platform/codec/Report.h"

namespace ostrane {

using platform::codec::report;

namespace {

bool usableFile(std::string_view file, const ConfigAttributes& attributes) {
    if (AssetFolder::isContainedName(file)) return true;
    report(attributes.where(), "the file '{}' is not a plain relative name; left out", file);
    return false;
}

std::optional<LibraryDescription::Entry> readEntry(const pugi::xml_node& node, std::string_view configName) {
    const ConfigAttributes attributes(node, configName);
    const platform::codec::DataReader& read = attributes.read();
    LibraryDescription::Entry entry{read.text("name", ""), read.text("file", ""), read.text("xml", "")};
    // The empty fallbacks above let a missing attribute and an empty one fail the same test.
    if (entry.name.empty() || entry.file.empty()) {
        report(attributes.where(), "an entry needs both a name and a file; left out");
        return std::nullopt;
    }
    const bool atlas = std::string_view(node.name()) == "textureAtlas";
    if (atlas && entry.xml.empty()) {
        report(attributes.where(), "a texture atlas needs an xml file; left out");
        return std::nullopt;
    }
    // The xml name is looked at only for an atlas whose file name has passed, so an entry with two
    // bad names is reported once, for its file.
    if (!usableFile(entry.file, attributes) || (atlas && !usableFile(entry.xml, attributes))) return std::nullopt;
    return entry;
}

}   // namespace

std::optional<LibraryDescription> LibraryDescription::fromXml(const pugi::xml_node& library,
                                                              std::string_view configName) {
    const ConfigAttributes attributes(library, configName);
    LibraryDescription description{
        attributes.read().text("name", ""), attributes.read().text("url", ""), {}, {}, {}, {}};
    if (description.name.empty() || description.url.empty()) {
        report(attributes.where(), "a library needs a name and a url; left out");
        return std::nullopt;
    }
    if (!usableFile(description.url, attributes)) return std::nullopt;
    // Each element name is paired with the vector it fills, so an audio element standing before an
    // xml one still lands in its own list. Within a kind the config's order is kept, and elements
    // of other names are passed over.
    const std::pair<const char*, std::vector<Entry>*> kinds[] = {{"customData", &description.customData},
                                                                 {"textureAtlas", &description.textureAtlases},
                                                                 {"xml", &description.xml},
                                                                 {"audio", &description.audio}};
    for (const auto& [element, entries] : kinds) {
        for (const pugi::xml_node& node : library.children(element))
            if (auto entry = readEntry(node, configName)) entries->push_back(std::move(*entry));
    }
    return description;
}

}   // namespace ostrane
