/*
 * Runs decode() and isValid() over the same byte strings: decoding keeps the good characters
 * around bad bytes, and validity is false as soon as one byte is bad.
 */
#include "platform/codec/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::codec::Utf8;

TEST(Utf8, DecodesValidSequencesAndSkipsEveryInvalidByte) {
    struct Case {
        std::string text;
        std::vector<char32_t> codes;
        bool valid;
    };
    // Literals are split where the next letter is a hex digit, since "\xAFA" would be read as one
    // escape. The refused forms would decode to C0 AF = U+002F, ED A0 80 = U+D800 and F4 90 80 80
    // = U+110000.
    for (const Case& c : std::initializer_list<Case>{
             {"", {}, true},
             {"A\xC3\xA9", {U'A', U'\u00E9'}, true},
             {"\xE2\x82\xAC", {U'\u20AC'}, true},
             {"\xF0\x9F\x8C\x8A", {U'\U0001F30A'}, true},
             {"\xC3", {}, false},   // cut short
             {"\xC0\xAF"
              "A",
              {U'A'},
              false},                       // overlong slash
             {"\xE0\x80\xAF", {}, false},   // overlong, three bytes
             {"\xED\xA0\x80"
              "B",
              {U'B'},
              false},                           // a surrogate
             {"\xF4\x90\x80\x80", {}, false},   // above U+10FFFF
             {"\xFF"
              "x\x80",
              {U'x'},
              false},   // stray lead and continuation bytes
             {"\xE2\x82"
              "C",
              {U'C'},
              false},   // a sequence broken by an ASCII byte
         }) {
        std::vector<char32_t> codes;
        Utf8::decode(c.text, codes);
        EXPECT_EQ(codes, c.codes) << testing::PrintToString(c.text);
        EXPECT_EQ(Utf8::isValid(c.text), c.valid) << testing::PrintToString(c.text);
    }
}
