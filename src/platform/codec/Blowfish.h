#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform::codec {

// Blowfish in CBC mode with PKCS#5 padding. The cipher text travels behind its 8-byte initialisation vector;
// the key is the bytes of a text key (4 to 56 of them). Failures give an empty result, never garbage.
class Blowfish {
public:
    static constexpr std::size_t BLOCK_SIZE = 8;
    static constexpr std::size_t MIN_KEY_SIZE = 4;
    static constexpr std::size_t MAX_KEY_SIZE = 56;
    using Iv = std::array<std::uint8_t, BLOCK_SIZE>;

    // Vector (fresh from a secure random source) followed by the cipher text; empty for a key of a wrong length.
    static std::vector<std::uint8_t> encryptCbc(std::span<const std::uint8_t> plain, std::string_view key);
    // The same with a given vector, for reproducible output.
    static std::vector<std::uint8_t> encryptCbc(std::span<const std::uint8_t> plain, std::string_view key,
                                                const Iv& iv);
    // Plain bytes, or nullopt for a wrong key length, a short or ragged input or bad padding.
    static std::optional<std::vector<std::uint8_t>> decryptCbc(std::span<const std::uint8_t> ivAndCipher,
                                                               std::string_view key);

private:
    static bool acceptsKey(std::string_view key);
    static Iv randomIv();
};

}   // namespace platform::codec
