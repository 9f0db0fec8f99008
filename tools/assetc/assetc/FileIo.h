#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace assetc {

// Whole-file reads and writes for the build steps. Reads fail with an AssetError naming the file; writes go to a
// temporary file that is renamed over the target, so an interrupted build never leaves half an output behind.
class FileIo {
public:
    static std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);
    static std::string readText(const std::filesystem::path& file);
    static void write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    static void write(const std::filesystem::path& file, const std::string& text);
};

}   // namespace assetc
