/*
 * Checks Blowfish in CBC mode against known cipher blocks, by round trips, and with input or keys
 * that must be refused. The encrypted form is the 8-byte vector followed by the padded cipher
 * blocks, which is why decryptCbc takes no vector of its own. Tests that need repeatable output
 * pass ZERO_IV, while the others let encryptCbc choose a vector. Refusal shows as an empty result
 * when encrypting and as no value when decrypting.
 */
#include "platform/codec/Blowfish.h"

#include "Bytes.h"

#include <gtest/gtest.h>

#include <string>

using platform::codec::Blowfish;

namespace {

// Keys are passed as strings but hold raw bytes. Building from a range keeps zero bytes, where a C
// string would stop at the first.
std::string keyText(const std::vector<std::uint8_t>& key) {
    return std::string(key.begin(), key.end());
}

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

const Blowfish::Iv ZERO_IV{};

}   // namespace

// With a zero vector the first cipher block is the plain ECB block, so the published ECB vectors apply;
// the variable-length rows exercise the key schedule at 4 to 24 key bytes.
TEST(Blowfish, MatchesThePublishedVectorsThroughCbc) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
             {"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
             {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
             {"1111111111111111", "1111111111111111", "2466dd878b963c9d"},
             {"0123456789abcdef", "1111111111111111", "61f9c3802281b096"},
             {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"},
             {"f0e1d2c3", "fedcba9876543210", "be1e639408640f05"},
             {"f0e1d2c3b4a5968778695a4b3c2d1e0f", "fedcba9876543210", "93142887ee3be15c"},
             {"f0e1d2c3b4a5968778695a4b3c2d1e0f0011223344556677", "fedcba9876543210", "05044b62fa52d080"},
         }) {
        const auto key = keyText(bytes(c.key));
        const auto plain = bytes(c.plain);
        const auto out = Blowfish::encryptCbc(plain, key, ZERO_IV);
        ASSERT_EQ(out.size(), 24u) << c.key;   // vector, the block, a whole block of padding
        // Skips the vector and compares only the first cipher block, which the padding block after
        // it cannot influence in CBC. Passing the expected text through bytes() and hex() gives
        // both sides the same spacing.
        EXPECT_EQ(hex(std::vector<std::uint8_t>(out.begin() + 8, out.begin() + 16)), hex(bytes(c.cipher))) << c.key;
        EXPECT_EQ(Blowfish::decryptCbc(out, key), plain) << c.key;
    }
}

TEST(Blowfish, RoundTripsEveryLengthWithAFreshVector) {
    const std::string key = "0123456789abcdef0123456789abcdef";   // 32 text characters, as the game's key
    // 7, 8 and 9 surround the block size, and 0 checks that even empty input gets a block of
    // padding.
    for (std::size_t length : {0, 1, 7, 8, 9, 64, 1000}) {
        const std::vector<std::uint8_t> plain(length, static_cast<std::uint8_t>(length));
        const auto first = Blowfish::encryptCbc(plain, key);
        const auto second = Blowfish::encryptCbc(plain, key);
        // Padding is added even to full blocks: 7 bytes give 8 + 8 = 16, 8 bytes give 8 + 16 = 24.
        EXPECT_EQ(first.size(), 8 + (length / 8 + 1) * 8) << length;
        // Key and plain text are the same, so the difference comes from the new vector of each
        // call.
        EXPECT_NE(first, second) << length;
        EXPECT_EQ(Blowfish::decryptCbc(first, key), plain) << length;
        EXPECT_EQ(Blowfish::decryptCbc(second, key), plain) << length;
    }
}

TEST(Blowfish, ReportsFailureInsteadOfGarbage) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    // A wrong key or damaged block yields scrambled bytes that could by chance end in valid
    // padding. The fixed vector makes the outcome the same on every run.
    const auto sealed = Blowfish::encryptCbc(bytesOf("a digest of sixty-four characters would go here"), key, ZERO_IV);
    auto lastByteFlipped = sealed;
    // Changing one cipher byte scrambles the whole last block on decryption, including the
    // padding.
    lastByteFlipped.back() ^= 0x01;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> input;
        std::string key;
    };
    const std::vector<Case> cases{
        {"nothing", {}, key},
        {"a vector without cipher text", std::vector<std::uint8_t>(sealed.begin(), sealed.begin() + 8), key},
        {"a ragged block", std::vector<std::uint8_t>(sealed.begin(), sealed.end() - 1), key},
        {"bad padding", lastByteFlipped, key},
        {"another key", sealed, "fedcba9876543210fedcba9876543210"},
    };
    for (const Case& c : cases) EXPECT_FALSE(Blowfish::decryptCbc(c.input, c.key)) << c.what;
}

TEST(Blowfish, AcceptsKeysOfFourToFiftySixBytes) {
    const auto plain = bytesOf("plain");
    // Sealed with an accepted key, so the refusals below come from the key length and not from the
    // input.
    const auto sealed = Blowfish::encryptCbc(plain, "0123456789abcdef", ZERO_IV);
    struct Case {
        std::size_t length;
        bool accepted;
    };
    // The rows stand on both sides of each limit: 3 and 4, 56 and 57.
    for (const Case& c : std::initializer_list<Case>{{0, false}, {3, false}, {4, true}, {56, true}, {57, false}}) {
        const std::string key(c.length, 'k');
        // An empty result can only mean refusal, since a successful one has at least a vector and
        // one block, 16 bytes.
        EXPECT_EQ(Blowfish::encryptCbc(plain, key).empty(), !c.accepted) << c.length;
        if (c.accepted)
            EXPECT_EQ(Blowfish::decryptCbc(Blowfish::encryptCbc(plain, key), key), plain) << c.length;
        else
            EXPECT_FALSE(Blowfish::decryptCbc(sealed, key)) << c.length;
    }
}
