// Feeds arbitrary bytes to the zip archive as a library's file. Whatever libzip opens is read entry by entry, the
// stored ones in place, so every offset the archive takes from the central directory is tried against the bytes.
#include "ostrane/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using ostrane::FileBytes;
using ostrane::ZipArchive;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FileBytes bytes(static_cast<std::uint8_t*>(std::malloc(size + 1)));
    std::memcpy(bytes.get(), data, size);
    const auto archive = ZipArchive::open(std::move(bytes), size, "fuzz.zip");
    if (!archive) return 0;
    // The names of the seeds' entries; a mutation that keeps one reaches its data.
    for (const char* entry : {"stored.bin", "deflated.xml", "empty.bin", "dir/stored.wav"})
        if (const auto contents = archive->read(entry)) {
            const auto read = contents->bytes();
            volatile std::uint8_t sum = 0;
            for (std::uint8_t byte : read) sum = static_cast<std::uint8_t>(sum + byte);
        }
    return 0;
}
