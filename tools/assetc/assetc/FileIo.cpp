/*
 * Reads and writes whole files as bytes, with the text versions passing through the byte versions
 * and converting no encoding or line ends.
 */
#include "assetc/FileIo.h"

#include "assetc/AssetError.h"

#include <fstream>
#include <iterator>

namespace assetc {

std::vector<std::uint8_t> FileIo::readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", "cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FileIo::readText(const std::filesystem::path& file) {
    auto bytes = readBytes(file);
    return {bytes.begin(), bytes.end()};
}

void FileIo::write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // A bare file name has an empty parent, which create_directories would not accept.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    auto temporary = file;
    // Appended to the full name, so "assets.xml" becomes "assets.xml.part" in the same folder and
    // the rename stays within one file system.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Stream errors persist, so this one test also catches a failed open or write; the target
        // is not yet touched.
        if (!out.flush()) throw AssetError(file.string(), "", "cannot be written");
    }
    // The block above has closed the stream by now, which Windows needs before a rename.
    std::filesystem::rename(temporary, file);
}

void FileIo::write(const std::filesystem::path& file, const std::string& text) {
    write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}   // namespace assetc
