#include "assetc/LibraryWriter.h"

#include "assetc/FileIo.h"
#include "assetc/SoundRecipe.h"
#include "assetc/Synthesizer.h"
#include "assetc/ZipWriter.h"

#include <zlib.h>

#include <future>
#include <vector>

namespace assetc {

namespace fs = std::filesystem;

namespace {

// An entry is deflated only when that saves at least this share of its bytes: below it (synthesised music saves
// 6 to 8 %) the game would inflate every byte at each start for a few per cent of the library's size.
constexpr double MIN_DEFLATE_SAVING = 0.10;

// Deflates a trial copy at the level the zip gets (9) and keeps the entry stored when that saves too little.
ZipWriter::Compression compressionFor(const std::vector<std::uint8_t>& bytes) {
    uLongf deflated = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<Bytef> trial(deflated);
    if (compress2(trial.data(), &deflated, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        return ZipWriter::Compression::Store;
    const bool worthIt = static_cast<double>(deflated) <= (1 - MIN_DEFLATE_SAVING) * static_cast<double>(bytes.size());
    return worthIt ? ZipWriter::Compression::Deflate : ZipWriter::Compression::Store;
}

void addCompressedIfWorthIt(ZipWriter& writer, const std::string& name, std::vector<std::uint8_t> bytes) {
    const auto compression = compressionFor(bytes);
    writer.add(name, std::move(bytes), compression);
}

}   // namespace

void LibraryWriter::writeGraphics(const LibraryCatalogue::Library& library, const fs::path& workFolder,
                                  const fs::path& zip) {
    ZipWriter writer(zip);
    for (const auto& entry : library.entries) {
        if (entry.kind == LibraryCatalogue::Entry::Kind::TextureAtlas) {
            // PNG is compressed already; deflating it again only costs time.
            writer.add(entry.file, FileIo::readBytes(workFolder / entry.file), ZipWriter::Compression::Store);
            addCompressedIfWorthIt(writer, entry.xml, FileIo::readBytes(workFolder / entry.xml));
        } else {
            addCompressedIfWorthIt(writer, entry.file, FileIo::readBytes(workFolder / entry.file));
        }
    }
    writer.close();
}

void LibraryWriter::writeAudio(const SourceTree& tree, const LibraryCatalogue::Library& library, const fs::path& zip) {
    std::vector<std::future<std::vector<std::uint8_t>>> sounds;
    for (const auto& entry : library.entries)
        sounds.push_back(std::async(std::launch::async, [&tree, name = entry.name] {
            return Synthesizer::render(SoundRecipe::read(tree.soundRecipe(name))).wav();
        }));
    ZipWriter writer(zip);
    for (std::size_t i = 0; i < sounds.size(); ++i)
        addCompressedIfWorthIt(writer, library.entries[i].file, sounds[i].get());
    writer.close();
}

}   // namespace assetc
