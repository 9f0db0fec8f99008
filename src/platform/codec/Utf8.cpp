#include "platform/codec/Utf8.h"

#include <cstdint>

namespace platform::codec {

namespace {

// The length of the sequence a lead byte opens, the bits of the lead that belong to the code point, and the
// smallest code point a sequence of that length may carry (anything less is an overlong form).
struct Sequence {
    std::size_t length;
    std::uint8_t leadBits;
    char32_t smallest;
};

Sequence sequenceOf(std::uint8_t lead) {
    if (lead < 0x80) return {1, 0x7F, 0};
    if (lead >= 0xC0 && lead < 0xE0) return {2, 0x1F, 0x80};
    if (lead >= 0xE0 && lead < 0xF0) return {3, 0x0F, 0x800};
    if (lead >= 0xF0 && lead < 0xF8) return {4, 0x07, 0x10000};
    return {0, 0, 0};
}

}   // namespace

std::optional<char32_t> Utf8::next(std::string_view text, std::size_t& position) {
    const std::size_t start = position++;
    const Sequence sequence = sequenceOf(static_cast<std::uint8_t>(text[start]));
    if (sequence.length == 0 || sequence.length > text.size() - start) return std::nullopt;
    char32_t code = static_cast<std::uint8_t>(text[start]) & sequence.leadBits;
    for (std::size_t k = 1; k < sequence.length; ++k) {
        const auto byte = static_cast<std::uint8_t>(text[start + k]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < sequence.smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    position = start + sequence.length;
    return code;
}

bool Utf8::isValid(std::string_view text) {
    for (std::size_t position = 0; position < text.size();)
        if (!next(text, position)) return false;
    return true;
}

void Utf8::decode(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t position = 0; position < text.size();)
        if (const std::optional<char32_t> code = next(text, position)) out.push_back(*code);
}

}   // namespace platform::codec
