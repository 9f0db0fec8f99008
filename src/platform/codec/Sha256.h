#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::codec {

// SHA-256 digests as the tamper checks compare them: 64 lower-case hexadecimal characters.
// Text is hashed as its bytes, so a UTF-8 string gives the digest of its UTF-8 encoding.
class Sha256 {
public:
    static std::string hex(std::span<const std::uint8_t> bytes);
    static std::string hex(std::string_view text);
};

}   // namespace platform::codec
