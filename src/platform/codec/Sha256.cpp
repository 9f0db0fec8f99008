/*
 * Hashes bytes with SHA-256 in one pipeline that ends in a hex encoder; the text overload views
 * its characters as bytes, without copying, and calls the byte overload.
 */
#include "platform/codec/Sha256.h"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/sha.h>

namespace platform::codec {

std::string Sha256::hex(std::span<const std::uint8_t> bytes) {
    CryptoPP::SHA256 hash;
    std::string digest;
    const CryptoPP::ArraySource pipeline(
        bytes.data(), bytes.size(), true,
        new CryptoPP::HashFilter(hash, new CryptoPP::HexEncoder(new CryptoPP::StringSink(digest), false)));
    return digest;
}

std::string Sha256::hex(std::string_view text) {
    return hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}   // namespace platform::codec
