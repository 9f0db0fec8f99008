#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct zip;

namespace assetc {

// Writes one library zip with libzip. Entries get a fixed time stamp, so the same inputs give the same bytes and
// an unchanged library does not look changed to anything downstream. The file appears complete at close().
class ZipWriter {
public:
    enum class Compression { Store, Deflate };

    explicit ZipWriter(const std::filesystem::path& file);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void add(const std::string& name, std::vector<std::uint8_t> bytes, Compression compression);
    void close();

private:
    [[noreturn]] void fail(const std::string& problem) const;

    std::filesystem::path _file;
    zip* _archive = nullptr;
    std::vector<std::vector<std::uint8_t>> _contents;   // libzip reads the bytes at close()
};

}   // namespace assetc
