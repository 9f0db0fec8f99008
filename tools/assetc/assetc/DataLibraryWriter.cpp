/*
 * Compiles the JSON data entries to AMF3 and packs them into a zip together with an enciphered
 * manifest of their digests. The same list of entries feeds both the manifest and the archive, so
 * the digests match the bytes that are stored.
 */
#include "assetc/DataLibraryWriter.h"

#include "assetc/JsonDocument.h"
#include "assetc/LibraryLayout.h"
#include "assetc/ZipWriter.h"

#include "platform/codec/Amf3Encoder.h"

namespace assetc {

std::vector<DataManifest::Entry> DataLibraryWriter::compileEntries(const SourceTree& tree) {
    std::vector<DataManifest::Entry> entries;
    for (const auto& name : tree.dataEntries()) {
        const JsonDocument source(tree.dataFile(name));
        if (!source.json().is_object()) source.root().fail("the data must be one object");
        entries.push_back({name, platform::codec::Amf3Encoder::encode(source.json())});
    }
    return entries;
}

void DataLibraryWriter::write(const SourceTree& tree, const std::string& key, const std::filesystem::path& zip) {
    // All entries are compiled before the zip is opened, so a faulty source stops the step before
    // the writer exists.
    const auto entries = compileEntries(tree);
    const std::string manifest = DataManifest::encipher(DataManifest::xml(entries), key);

    ZipWriter writer(zip);
    for (const auto& entry : entries)
        writer.add(LibraryLayout::customDataFile(entry.id), entry.bytes, ZipWriter::Compression::Deflate);
    // The manifest is not among the entries, so it holds no digest of itself.
    writer.add(LibraryLayout::customDataFile(LibraryLayout::MANIFEST_ENTRY),
               std::vector<std::uint8_t>(manifest.begin(), manifest.end()), ZipWriter::Compression::Deflate);
    writer.close();
}

}   // namespace assetc
