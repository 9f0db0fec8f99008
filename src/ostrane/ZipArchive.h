#pragma once
#include "ostrane/FileBytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace ostrane {

// A zip archive read from bytes in memory with libzip. An entry stored as it is comes out as a view of those bytes,
// a compressed one inflated into bytes of its own; either is checked against its checksum, and every failure is
// reported on stderr with the archive's name and the entry's.
class ZipArchive {
public:
    // An entry's bytes: a view of the archive's for an entry stored as it is, else its own inflated copy. The
    // view lasts as long as the archive.
    struct Contents {
        std::span<const std::uint8_t> stored;
        std::vector<std::uint8_t> inflated;

        std::span<const std::uint8_t> bytes() const {
            return inflated.empty() ? stored : std::span<const std::uint8_t>(inflated);
        }
    };

    // The archive in the first `size` bytes, or none (reported) when they hold no readable zip.
    static std::optional<ZipArchive> open(FileBytes bytes, std::size_t size, std::string name);

    ZipArchive(ZipArchive&&) noexcept = default;
    ZipArchive& operator=(ZipArchive&&) noexcept = default;
    ~ZipArchive();

    const std::string& name() const { return _name; }
    // Whether the archive holds the entry; reported when it does not.
    bool contains(std::string_view entry) const;
    // The whole entry, or none (reported) when it is missing or its data is damaged.
    std::optional<Contents> read(std::string_view entry) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };

    ZipArchive(FileBytes bytes, std::size_t size, zip* archive, std::string name);

    std::optional<std::span<const std::uint8_t>> stored(std::size_t index, std::uint64_t size, std::uint32_t crc,
                                                        std::string_view entry) const;
    std::optional<std::vector<std::uint8_t>> extract(std::size_t index, std::uint64_t size,
                                                     std::string_view entry) const;

    FileBytes _bytes;   // the archive reads from these; kept at a fixed address
    std::size_t _size = 0;
    std::unique_ptr<zip, Closer> _archive;
    std::string _name;
    std::vector<std::size_t> _storedAt;   // by entry index: where the data of an entry stored as it is begins
};

}   // namespace ostrane
