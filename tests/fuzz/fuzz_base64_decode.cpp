// Feeds arbitrary text to the Base64 decoder: what it accepts must be well-formed RFC 4648 text, and any bytes
// must come back from their own encoding.
#include "platform/codec/Base64.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using platform::codec::Base64;

namespace {

bool wellFormed(std::string_view text) {
    constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0) return false;
    const std::size_t body = text.find_last_not_of('=') + 1;
    return text.size() - body <= 2 && text.substr(0, body).find_first_not_of(ALPHABET) == std::string_view::npos;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Base64::decode(text) && !wellFormed(text)) __builtin_trap();
    if (Base64::decode(Base64::encode({data, size})) != std::vector<std::uint8_t>(data, data + size)) __builtin_trap();
    return 0;
}
