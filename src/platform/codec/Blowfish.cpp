/*
 * Encrypts and decrypts byte buffers with Crypto++ pipelines, in which a source pushes its input
 * through a cipher filter into a vector. Encryption writes the initialisation vector ahead of the
 * cipher text and decryption takes it back from there, so the two sides need to share only the
 * key. Both check the key length before a cipher is built.
 */
#include "platform/codec/Blowfish.h"

#include "platform/codec/Report.h"

#include <cryptopp/blowfish.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>

namespace platform::codec {

namespace {

const CryptoPP::byte* keyBytes(std::string_view key) {
    return reinterpret_cast<const CryptoPP::byte*>(key.data());
}

}   // namespace

std::vector<std::uint8_t> Blowfish::encryptCbc(std::span<const std::uint8_t> plain, std::string_view key) {
    return encryptCbc(plain, key, randomIv());
}

std::vector<std::uint8_t> Blowfish::encryptCbc(std::span<const std::uint8_t> plain, std::string_view key,
                                               const Iv& iv) {
    if (!acceptsKey(key)) return {};
    CryptoPP::CBC_Mode<CryptoPP::Blowfish>::Encryption cipher(keyBytes(key), key.size(), iv.data());
    // The sink appends, so the cipher text lands behind the vector. 5 plain bytes give 8 + 8 = 16
    // bytes and 8 plain bytes give 8 + 16 = 24, because a full block gains a whole block of
    // padding.
    std::vector<std::uint8_t> out(iv.begin(), iv.end());
    const CryptoPP::ArraySource pipeline(
        plain.data(), plain.size(), true,
        new CryptoPP::StreamTransformationFilter(cipher, new CryptoPP::VectorSink(out),
                                                 CryptoPP::BlockPaddingSchemeDef::PKCS_PADDING));
    return out;
}

std::optional<std::vector<std::uint8_t>> Blowfish::decryptCbc(std::span<const std::uint8_t> ivAndCipher,
                                                              std::string_view key) {
    if (!acceptsKey(key)) return std::nullopt;
    // The vector and at least one block (padding always adds one), in whole blocks.
    if (ivAndCipher.size() < 2 * BLOCK_SIZE || ivAndCipher.size() % BLOCK_SIZE != 0) return std::nullopt;
    const auto cipherText = ivAndCipher.subspan(BLOCK_SIZE);
    CryptoPP::CBC_Mode<CryptoPP::Blowfish>::Decryption cipher(keyBytes(key), key.size(), ivAndCipher.data());
    // Decrypted blocks may already be in here when the padding fails, so the catch drops them. A
    // present but empty result is a valid empty message.
    std::vector<std::uint8_t> plain;
    try {
        CryptoPP::ArraySource(cipherText.data(), cipherText.size(), true,
                              new CryptoPP::StreamTransformationFilter(cipher, new CryptoPP::VectorSink(plain),
                                                                       CryptoPP::BlockPaddingSchemeDef::PKCS_PADDING));
    } catch (const CryptoPP::InvalidCiphertext&) {
        return std::nullopt;   // the padding of the last block does not check out
    }
    return plain;
}

bool Blowfish::acceptsKey(std::string_view key) {
    if (key.size() >= MIN_KEY_SIZE && key.size() <= MAX_KEY_SIZE) return true;
    report("Blowfish", "a key of {} bytes is refused; keys have {} to {} bytes", key.size(), MIN_KEY_SIZE,
           MAX_KEY_SIZE);
    return false;
}

Blowfish::Iv Blowfish::randomIv() {
    Iv iv;
    // A new pool seeds itself from the operating system, so calls share no generator state.
    CryptoPP::AutoSeededRandomPool().GenerateBlock(iv.data(), iv.size());
    return iv;
}

}   // namespace platform::codec
