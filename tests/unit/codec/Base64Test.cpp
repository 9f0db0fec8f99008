/*
 * Checks Base64 encoding and decoding against known pairs, on longer data, and on text the decoder
 * must refuse. Decoding is strict: line breaks, the URL alphabet and misplaced padding make it
 * return no value.
 */
#include "platform/codec/Base64.h"

#include <gtest/gtest.h>

#include <string>

using platform::codec::Base64;
using namespace std::literals;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}   // namespace

TEST(Base64, MatchesTheRfcVectorsBothWays) {
    struct Case {
        std::string_view plain;
        std::string_view text;
    };
    for (const Case& c : std::initializer_list<Case>{{"", ""},
                                                     {"f", "Zg=="},
                                                     {"fo", "Zm8="},
                                                     {"foo", "Zm9v"},
                                                     {"foob", "Zm9vYg=="},
                                                     {"fooba", "Zm9vYmE="},
                                                     {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64::encode(bytesOf(c.plain)), c.text);
        EXPECT_EQ(Base64::decode(c.text), bytesOf(c.plain)) << c.text;
    }
}

TEST(Base64, UsesTheStandardAlphabetWithoutLineBreaks) {
    // The bits split into 62, 63 and 60, which covers both symbols of the alphabet, + and /.
    EXPECT_EQ(Base64::encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
    // 300 bytes are 100 groups of three, so 400 characters without padding.
    const std::vector<std::uint8_t> long_(300, 0xa5);
    const std::string text = Base64::encode(long_);
    EXPECT_EQ(text.size(), 400u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64::decode(text), long_);
}

TEST(Base64, RejectsInvalidText) {
    // Zh== and Zm9= have the right shape but leave non-zero bits in their last character. The sv
    // suffix keeps the embedded zero byte, which a plain C string would cut off.
    for (std::string_view text :
         {"Zg="sv, "Zg"sv, "Z"sv, "Zh=="sv, "Zm9="sv, "Z==="sv, "===="sv, "Zm9v\n"sv, "Zm 9v"sv, "Zm9-"sv, "Zm9_"sv,
          "Zg==Zg=="sv, "=Zg="sv, "Zm9vYg=a"sv, "Zm9v\0"sv, "\xc3\xa9\xc3\xa9"sv})
        EXPECT_FALSE(Base64::decode(text)) << text;
}
