#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace ostrane {

// The bytes of a file read into memory: its reader allocates them (aligned for large pages, see ChunkedFile) and
// std::free gives them back, whoever holds them last.
struct FreeBytes {
    void operator()(std::uint8_t* bytes) const noexcept { std::free(bytes); }
};
using FileBytes = std::unique_ptr<std::uint8_t[], FreeBytes>;

}   // namespace ostrane
