/*
 * Fills the output's cfg and texts folders, generating assets.xml and passing the other files
 * through.
 */
#include "assetc/ConfigWriter.h"

#include "assetc/FileIo.h"

namespace assetc {

void ConfigWriter::write(const SourceTree& tree, const LibraryCatalogue& catalogue, const std::filesystem::path& out) {
    FileIo::write(out / "cfg" / "assets.xml", catalogue.assetsXml());
    // Copied as bytes, without parsing, so formatting, comments and line ends stay the same.
    for (const char* file : {"audio.xml", "windows.xml", "game.xml", "settings.xml"})
        FileIo::write(out / "cfg" / file, FileIo::readBytes(tree.cfgFile(file)));
    FileIo::write(out / "texts" / "en.json", FileIo::readBytes(tree.textsFile()));
}

}   // namespace assetc
