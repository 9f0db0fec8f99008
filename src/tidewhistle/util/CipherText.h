#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tidewhistle {

// The enciphered text of the two tamper checks: Base64 of a random 8-byte vector followed by the Blowfish-CBC
// cipher text (PKCS#5 padded) of the plain bytes, keyed with the UTF-8 bytes of a key text.
class CipherText {
public:
    CipherText() = delete;

    static std::string encryptBlowfishSimple(std::span<const std::uint8_t> plain, std::string_view key);
    static std::string encryptBlowfishSimple(std::string_view plain, std::string_view key);

    // The plain bytes; none when the text is no Base64, is shorter than one vector and block, or is badly padded.
    static std::optional<std::vector<std::uint8_t>> decryptBlowfishSimple(std::string_view text, std::string_view key);
};

}   // namespace tidewhistle
