/*
 * Enciphers first and then encodes, so the result is plain text; decrypting undoes the two steps
 * in reverse order with the same key. Because the vector is random, equal inputs give different
 * texts, so compare the decrypted bytes and not the texts.
 */
#include "tidewhistle/util/CipherText.h"

#include "platform/codec/Base64.h"
#include "platform/codec/Blowfish.h"

namespace tidewhistle {

using platform::codec::Base64;
using platform::codec::Blowfish;

std::string CipherText::encryptBlowfishSimple(std::span<const std::uint8_t> plain, std::string_view key) {
    return Base64::encode(Blowfish::encryptCbc(plain, key));
}

std::string CipherText::encryptBlowfishSimple(std::string_view plain, std::string_view key) {
    return encryptBlowfishSimple(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()), key);
}

std::optional<std::vector<std::uint8_t>> CipherText::decryptBlowfishSimple(std::string_view text,
                                                                           std::string_view key) {
    const auto bytes = Base64::decode(text);
    if (!bytes) return std::nullopt;
    return Blowfish::decryptCbc(*bytes, key);
}

}   // namespace tidewhistle
