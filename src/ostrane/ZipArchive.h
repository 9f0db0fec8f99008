#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace ostrane {

// A zip archive read from bytes in memory with libzip; entries come out whole, and every failure is reported
// on stderr with the archive's name and the entry's.
class ZipArchive {
public:
    // The archive in the bytes, or none (reported) when they hold no readable zip.
    static std::optional<ZipArchive> open(std::vector<std::uint8_t> bytes, std::string name);

    ZipArchive(ZipArchive&&) noexcept = default;
    ZipArchive& operator=(ZipArchive&&) noexcept = default;
    ~ZipArchive();

    const std::string& name() const { return _name; }
    // The whole entry, or none (reported) when it is missing or its data is damaged.
    std::optional<std::vector<std::uint8_t>> read(std::string_view entry) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };

    ZipArchive(std::unique_ptr<std::vector<std::uint8_t>> bytes, zip* archive, std::string name);

    std::unique_ptr<std::vector<std::uint8_t>> _bytes;   // the archive reads from these; kept at a fixed address
    std::unique_ptr<zip, Closer> _archive;
    std::string _name;
};

} // namespace ostrane
