#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::codec {

// Standard Base64 of RFC 4648: the "+/" alphabet, "=" padding, no line breaks. Decoding accepts only the
// canonical text of some bytes, so a stray character, a missing pad or non-zero pad bits all fail.
class Base64 {
public:
    static std::string encode(std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

}   // namespace platform::codec
