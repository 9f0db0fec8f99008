#include "ostrane/AssetLibrary.h"
#include "platform/codec/Report.h"

namespace ostrane {

using platform::codec::report;

AssetLibrary::AssetLibrary(const LibraryDescription& description, const ZipArchive& archive)
    : _name(description.name) {
    readBytes(description.customData, archive, _customData);
    readBytes(description.audio, archive, _audio);
    for (const auto& entry : description.xml) {
        auto document = std::make_unique<pugi::xml_document>();
        if (parseXml(*document, archive, entry.file)) _xml.emplace(entry.name, std::move(document));
    }
    for (const auto& entry : description.textureAtlases) {
        auto image = archive.read(entry.file);
        auto xml = archive.read(entry.xml);
        if (!image || !xml) {
            _complete = false;
            continue;
        }
        _atlases[entry.name].pages.push_back({std::move(*image), std::string(xml->begin(), xml->end())});
    }
}

const pugi::xml_document* AssetLibrary::xml(std::string_view name) const {
    const auto* document = find(_xml, name);
    return document != nullptr ? document->get() : nullptr;
}

const AssetLibrary::Atlas* AssetLibrary::atlas(std::string_view name) const { return find(_atlases, name); }

void AssetLibrary::readBytes(const std::vector<LibraryDescription::Entry>& entries, const ZipArchive& archive,
                             std::map<std::string, std::vector<std::uint8_t>, std::less<>>& into) {
    for (const auto& entry : entries) {
        if (auto bytes = archive.read(entry.file)) {
            into.insert_or_assign(entry.name, std::move(*bytes));
        } else {
            _complete = false;
        }
    }
}

bool AssetLibrary::parseXml(pugi::xml_document& document, const ZipArchive& archive, std::string_view file) {
    const auto bytes = archive.read(file);
    if (!bytes) {
        _complete = false;
        return false;
    }
    const pugi::xml_parse_result result = document.load_buffer(bytes->data(), bytes->size());
    if (result) return true;
    report(archive.name(), "entry '{}' is not valid XML: {} at offset {}", file, result.description(), result.offset);
    _complete = false;
    return false;
}

} // namespace ostrane
