/*
 * Holds one library's zip and finds entries in it by name. The constructor checks the description
 * against the zip and parses the XML, while take() and atlas() read the rest on first request and
 * keep it. Only the checks made during construction clear _complete; a read that fails later does
 * not. The const lookups fill mutable maps, so calls from several threads need a lock outside.
 */
#include "ostrane/AssetLibrary.h"
#include "platform/codec/Report.h"

#include <utility>

namespace ostrane {

using platform::codec::report;

AssetLibrary::AssetLibrary(const LibraryDescription& description, ZipArchive archive)
    : _name(description.name), _archive(std::move(archive)) {
    findEntries(description.customData, _customData);
    findEntries(description.audio, _audio);
    for (const auto& entry : description.xml) {
        auto document = std::make_unique<pugi::xml_document>();
        // emplace keeps the first document when a name is listed twice.
        if (parseXml(*document, entry.file)) _xml.emplace(entry.name, std::move(document));
    }
    for (const auto& entry : description.textureAtlases) {
        // Looked up on its own line so that the image is checked even when the descriptor is
        // missing; `||` would skip it.
        const bool image = _archive.contains(entry.file);
        if (!_archive.contains(entry.xml) || !image) {
            _complete = false;
            continue;
        }
        // The atlas entry appears with its first usable page, so an atlas without one is unknown
        // to atlas().
        _atlases[entry.name].pages.push_back(entry);
    }
}

const pugi::xml_document* AssetLibrary::xml(std::string_view name) const {
    auto found = _xml.find(name);
    return found != _xml.end() ? found->second.get() : nullptr;
}

const AssetLibrary::Atlas* AssetLibrary::atlas(std::string_view name) const {
    auto found = _atlases.find(name);
    if (found == _atlases.end()) return nullptr;
    AtlasEntry& entry = found->second;
    // The exchange empties the list, so each page is tried once; later calls skip the loop and
    // return what was kept.
    for (const auto& page : std::exchange(entry.pages, {})) {
        auto image = _archive.read(page.file);
        auto xml = _archive.read(page.xml);
        if (!image || !xml) continue;
        const auto text = xml->bytes();
        entry.atlas.pages.push_back({std::move(*image), std::string(text.begin(), text.end())});
    }
    return &entry.atlas;
}

void AssetLibrary::findEntries(const std::vector<LibraryDescription::Entry>& entries, Entries& into) {
    for (const auto& entry : entries) {
        if (_archive.contains(entry.file)) {
            // Here the last of two entries with the same name wins.
            into.insert_or_assign(entry.name, Entry{entry.file, false, std::nullopt});
        } else {
            _complete = false;
        }
    }
}

bool AssetLibrary::parseXml(pugi::xml_document& document, std::string_view file) {
    const auto contents = _archive.read(file);
    if (!contents) {
        _complete = false;
        return false;
    }
    const auto bytes = contents->bytes();
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (result) return true;
    report(_archive.name(), "entry '{}' is not valid XML: {} at offset {}", file, result.description(), result.offset);
    _complete = false;
    return false;
}

const AssetLibrary::Contents* AssetLibrary::take(Entries& entries, std::string_view name) const {
    auto found = entries.find(name);
    if (found == entries.end()) return nullptr;
    Entry& entry = found->second;
    // The old value of `taken` is false only on the first request. A failed read leaves `contents`
    // empty, and later requests return null without reading again.
    if (!std::exchange(entry.taken, true)) entry.contents = _archive.read(entry.file);
    return entry.contents ? &*entry.contents : nullptr;
}

}   // namespace ostrane
