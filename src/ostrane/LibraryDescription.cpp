#include "ostrane/LibraryDescription.h"
#include "ostrane/AssetFolder.h"

#include <fmt/core.h>

#include <cstdio>

namespace ostrane {

namespace {

bool usableFile(std::string_view file, std::string_view what, std::string_view configName) {
    if (AssetFolder::isContainedName(file)) return true;
    fmt::print(stderr, "[ostrane] {}: {} has the file '{}', which is not a plain relative name; left out\n",
               configName, what, file);
    return false;
}

std::optional<LibraryDescription::Entry> readEntry(const pugi::xml_node& node, std::string_view library,
                                                   std::string_view configName) {
    LibraryDescription::Entry entry{node.attribute("name").as_string(), node.attribute("file").as_string(),
                                    node.attribute("xml").as_string()};
    const std::string what = fmt::format("{} '{}' of library '{}'", node.name(), entry.name, library);
    if (entry.name.empty() || entry.file.empty()) {
        fmt::print(stderr, "[ostrane] {}: {} needs both a name and a file; left out\n", configName, what);
        return std::nullopt;
    }
    const bool atlas = std::string_view(node.name()) == "textureAtlas";
    if (atlas && entry.xml.empty()) {
        fmt::print(stderr, "[ostrane] {}: {} needs an xml file; left out\n", configName, what);
        return std::nullopt;
    }
    if (!usableFile(entry.file, what, configName) || (atlas && !usableFile(entry.xml, what, configName)))
        return std::nullopt;
    return entry;
}

} // namespace

std::optional<LibraryDescription> LibraryDescription::fromXml(const pugi::xml_node& library,
                                                              std::string_view configName) {
    LibraryDescription description{library.attribute("name").as_string(), library.attribute("url").as_string(),
                                   {}, {}, {}, {}};
    if (description.name.empty() || description.url.empty()) {
        fmt::print(stderr, "[ostrane] {}: a library needs a name and a url; '{}' left out\n", configName,
                   description.name);
        return std::nullopt;
    }
    if (!usableFile(description.url, fmt::format("library '{}'", description.name), configName))
        return std::nullopt;
    const std::pair<const char*, std::vector<Entry>*> kinds[] = {{"customData", &description.customData},
                                                                 {"textureAtlas", &description.textureAtlases},
                                                                 {"xml", &description.xml},
                                                                 {"audio", &description.audio}};
    for (const auto& [element, entries] : kinds) {
        for (const pugi::xml_node& node : library.children(element))
            if (auto entry = readEntry(node, description.name, configName)) entries->push_back(std::move(*entry));
    }
    return description;
}

} // namespace ostrane
