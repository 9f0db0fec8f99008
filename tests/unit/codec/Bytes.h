/*
 * Turns spaced hex text into bytes and bytes back into hex, so a codec test can write its input
 * and compare its output in one readable form. What hex() writes, lower case with single spaces,
 * bytes() reads back unchanged.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Byte fixtures for the codec tests, written as hex digits; spaces between bytes are ignored.
inline std::vector<std::uint8_t> bytes(std::string_view hex) {
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : hex) {
        // Spaces are dropped before digits are paired, so they may stand anywhere, even inside a
        // byte.
        if (c == ' ') continue;
        digits += c;
        if (digits.size() == 2) {
            out.push_back(static_cast<std::uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return out;
}

inline std::string hex(const std::vector<std::uint8_t>& data) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) out += ' ';
        out += DIGITS[data[i] >> 4];
        out += DIGITS[data[i] & 0xF];
    }
    return out;
}
