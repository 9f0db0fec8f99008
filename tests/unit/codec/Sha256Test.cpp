/*
 * Hashes known messages, given both as text and as a byte vector, and expects the same digest from
 * both overloads.
 */
#include "platform/codec/Sha256.h"

#include <gtest/gtest.h>

#include <vector>

using platform::codec::Sha256;

TEST(Sha256, GivesThePublishedDigestsInLowerCaseHex) {
    struct Case {
        std::string_view text;
        const char* digest;
    };
    // The last message has 56 bytes: with the padding byte and the 8-byte length that makes 65,
    // one more than a block, so it covers hashing over two blocks.
    for (const Case& c : std::initializer_list<Case>{
             {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
         }) {
        EXPECT_EQ(Sha256::hex(c.text), c.digest) << c.text;
        const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
        EXPECT_EQ(Sha256::hex(bytes), c.digest) << c.text;
    }
}
