#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::codec {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. One decoder for every text of the
// game, so that the data check and the text fields agree on what a character is.
class Utf8 {
public:
    // The code point that starts at `position`, and moves `position` past it; none (and one byte on) for a
    // byte that starts no valid sequence.
    static std::optional<char32_t> next(std::string_view text, std::size_t& position);

    static bool isValid(std::string_view text);
    // Every valid code point of the text; invalid bytes are skipped one at a time.
    static void decode(std::string_view text, std::vector<char32_t>& out);
};

}   // namespace platform::codec
