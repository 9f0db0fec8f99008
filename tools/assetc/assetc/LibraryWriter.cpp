#include "assetc/LibraryWriter.h"

#include "assetc/FileIo.h"
#include "assetc/SoundRecipe.h"
#include "assetc/Synthesizer.h"
#include "assetc/ZipWriter.h"

#include <future>
#include <vector>

namespace assetc {

namespace fs = std::filesystem;

void LibraryWriter::writeGraphics(const LibraryCatalogue::Library& library, const fs::path& workFolder,
                                  const fs::path& zip) {
    ZipWriter writer(zip);
    for (const auto& entry : library.entries) {
        if (entry.kind == LibraryCatalogue::Entry::Kind::TextureAtlas) {
            // PNG is compressed already; deflating it again only costs time.
            writer.add(entry.file, FileIo::readBytes(workFolder / entry.file), ZipWriter::Compression::Store);
            writer.add(entry.xml, FileIo::readBytes(workFolder / entry.xml), ZipWriter::Compression::Deflate);
        } else {
            writer.add(entry.file, FileIo::readBytes(workFolder / entry.file), ZipWriter::Compression::Deflate);
        }
    }
    writer.close();
}

void LibraryWriter::writeAudio(const SourceTree& tree, const LibraryCatalogue::Library& library,
                               const fs::path& zip) {
    std::vector<std::future<std::vector<std::uint8_t>>> sounds;
    for (const auto& entry : library.entries)
        sounds.push_back(std::async(std::launch::async, [&tree, name = entry.name] {
            return Synthesizer::render(SoundRecipe::read(tree.soundRecipe(name))).wav();
        }));
    ZipWriter writer(zip);
    for (std::size_t i = 0; i < sounds.size(); ++i)
        writer.add(library.entries[i].file, sounds[i].get(), ZipWriter::Compression::Deflate);
    writer.close();
}

} // namespace assetc
