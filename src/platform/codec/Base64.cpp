#include "platform/codec/Base64.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

namespace platform::codec {

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    const CryptoPP::ArraySource pipeline(bytes.data(), bytes.size(), true,
                                         new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    const CryptoPP::StringSource pipeline(reinterpret_cast<const CryptoPP::byte*>(text.data()), text.size(), true,
                                          new CryptoPP::Base64Decoder(new CryptoPP::VectorSink(bytes)));
    // Crypto++ skips what it cannot read and fills in what is missing; whatever it skipped or repaired shows up
    // as a difference from the canonical text of the bytes it produced.
    if (encode(bytes) != text) return std::nullopt;
    return bytes;
}

}   // namespace platform::codec
