#include "platform/codec/Amf3Decoder.h"

#include "Bytes.h"

#include <gtest/gtest.h>

using platform::codec::Amf3Decoder;
using Json = nlohmann::ordered_json;

namespace {

struct Case {
    const char* stream;     // hex bytes, written by hand from the format
    const char* expected;   // the JSON text of the decoded value
};

// Compares JSON texts, so an integer that came back as a real (or the reverse) fails too.
void expectDecodes(const Case& c) {
    std::string error;
    const auto value = Amf3Decoder::decode(bytes(c.stream), &error);
    ASSERT_TRUE(value) << c.stream << ": " << error;
    EXPECT_EQ(value->dump(), Json::parse(c.expected).dump()) << c.stream;
}

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

}   // namespace

TEST(Amf3Decoder, ReadsScalarsTextsAndDates) {
    for (const Case& c : std::initializer_list<Case>{
             {"00", "null"},
             {"01", "null"},
             {"02", "false"},
             {"03", "true"},
             {"04 00", "0"},
             {"04 7f", "127"},
             {"04 81 00", "128"},
             {"04 ff 7f", "16383"},
             {"04 81 80 00", "16384"},
             {"04 bf ff ff ff", "268435455"},
             {"04 c0 80 80 00", "-268435456"},
             {"04 ff ff ff ff", "-1"},
             {"05 3f f8 00 00 00 00 00 00", "1.5"},
             {"05 40 08 00 00 00 00 00 00", "3.0"},
             {"05 41 f2 a0 5f 20 00 00 00", "5000000000"},
             {"05 c1 b0 00 00 01 00 00 00", "-268435457"},
             {"06 01", "\"\""},
             {"06 07 61 62 63", "\"abc\""},
             {"06 05 c3 a9", "\"\u00e9\""},
             {"0b 09 3c 61 2f 3e", "\"<a/>\""},
             {"07 09 3c 61 2f 3e", "\"<a/>\""},
             {"08 01 42 6d 1a 94 a2 00 00 00", "1000000000000"},
         })
        expectDecodes(c);
}

TEST(Amf3Decoder, ReadsArraysObjectsAndVectors) {
    for (const Case& c : std::initializer_list<Case>{
             {"09 01 01", "[]"},
             {"09 05 01 04 01 06 03 61", "[1, \"a\"]"},
             // associative "k" = 5, then one dense item
             {"09 03 03 6b 04 05 01 04 09", "{\"k\": 5, \"0\": 9}"},
             {"09 01 03 6b 04 05 01", "{\"k\": 5}"},
             {"0a 0b 01 01", "{}"},
             {"0a 0b 01 03 61 04 01 01", "{\"a\": 1}"},
             // sealed members x and y of class "Pt"
             {"0a 23 05 50 74 03 78 03 79 04 01 04 02", "{\"x\": 1, \"y\": 2}"},
             // sealed x, then dynamic y
             {"0a 1b 01 03 78 04 01 03 79 04 02 01", "{\"x\": 1, \"y\": 2}"},
             {"0d 05 00 ff ff ff ff 00 00 00 07", "[-1, 7]"},
             {"0e 03 01 ff ff ff ff", "[4294967295]"},
             {"0f 03 00 3f f8 00 00 00 00 00 00", "[1.5]"},
             {"10 05 00 01 04 01 06 03 61", "[1, \"a\"]"},
         })
        expectDecodes(c);
}

TEST(Amf3Decoder, ReadsAByteArrayAsBinary) {
    const auto value = Amf3Decoder::decode(bytes("0c 07 01 02 ff"));
    ASSERT_TRUE(value && value->is_binary());
    EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>(value->get_binary()),
              (std::vector<std::uint8_t>{1, 2, 255}));
}

TEST(Amf3Decoder, FollowsEveryKindOfReference) {
    for (const Case& c : std::initializer_list<Case>{
             // string 0 again, as a value and as a key: one table for both
             {"09 05 01 06 05 61 62 06 00", "[\"ab\", \"ab\"]"},
             {"0a 0b 01 05 61 62 06 00 01", "{\"ab\": \"ab\"}"},
             // the empty string takes no index, so reference 0 is "x"
             {"09 07 01 06 01 06 03 78 06 00", "[\"\", \"x\", \"x\"]"},
             // the outer array is object 0, so the inner one is object 1
             {"09 05 01 0a 0b 01 03 61 04 01 01 0a 02", "[{\"a\": 1}, {\"a\": 1}]"},
             // the second object reuses traits 0 (sealed "x")
             {"09 05 01 0a 13 01 03 78 04 01 0a 01 04 02", "[{\"x\": 1}, {\"x\": 2}]"},
             // ByteArray, Date, XML and vectors share the object table
             {"09 0d 01 08 01 42 6d 1a 94 a2 00 00 00 0b 03 61 0d 03 00 00 00 00 05 08 02 0b 04 0d 06",
              "[1000000000000, \"a\", [5], 1000000000000, \"a\", [5]]"},
         })
        expectDecodes(c);
}

TEST(Amf3Decoder, RefusesMalformedInputWithAReason) {
    struct Bad {
        std::string stream;
        const char* reason;
    };
    const std::vector<Bad> cases{
        {"", "truncated: 1 bytes needed, 0 left"},
        {"04 ff", "AMF3 at byte 2: truncated"},
        {"05 3f f8 00", "8 bytes needed, 3 left"},
        {"06 07 61", "3 bytes needed, 1 left"},
        {"0c 7f", "63 bytes needed"},
        {"09 ff ff ff ff", "268435455 items announced"},
        {"0d 05 00 00 00 00 01", "2 items announced, only 4 bytes left"},
        {"0a 73 01", "7 items announced"},
        {"06 00", "string reference 0 with only 0 strings read"},
        {"09 05 01 06 03 61 06 02", "string reference 1 with only 1 strings read"},
        {"0a 00", "object reference 0 with only 0 objects read"},
        {"09 03 01 09 00", "object reference 0 refers to an object still being read"},
        {"0a 01 04 01", "traits reference 0 with only 0 traits read"},
        {"0a 07 03 43", "externalizable object of class \"C\""},
        {"06 03 ff", "not valid UTF-8"},
        {"06 05 c0 80", "not valid UTF-8"},
        {"06 07 ed a0 80", "not valid UTF-8"},
        {"06 05 e2 82", "not valid UTF-8"},
        {"11 03 00", "Dictionary"},
        {"12", "AMF3 at byte 0: unknown marker 0x12"},
        {"01 01", "AMF3 at byte 1: 1 bytes follow the value"},
        {repeated("09 03 01 ", Amf3Decoder::MAX_DEPTH) + "01", "nest deeper than 64"},
    };
    for (const Bad& c : cases) {
        std::string error;
        EXPECT_FALSE(Amf3Decoder::decode(bytes(c.stream), &error)) << c.stream;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.stream << " gave: " << error;
    }
}

TEST(Amf3Decoder, NestsUpToTheDepthLimit) {
    const auto value = Amf3Decoder::decode(bytes(repeated("09 03 01 ", Amf3Decoder::MAX_DEPTH - 1) + "01"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->dump(),
              repeated("[", Amf3Decoder::MAX_DEPTH - 1) + "null" + repeated("]", Amf3Decoder::MAX_DEPTH - 1));
}

TEST(Amf3Decoder, RefusesEveryTruncationOfAValidStream) {
    // References of all three kinds, a sealed and a dynamic object, a vector, a double and a ByteArray.
    const auto stream = bytes("09 0b 01 0a 13 05 50 74 03 78 04 01 0a 01 04 81 00 0a 02 "
                              "0a 0b 01 00 06 02 03 79 0d 03 01 00 00 00 02 01 0c 05 aa bb");
    ASSERT_TRUE(Amf3Decoder::decode(stream));
    for (std::size_t length = 0; length < stream.size(); ++length) {
        std::string error;
        EXPECT_FALSE(Amf3Decoder::decode(std::span(stream).first(length), &error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

TEST(Amf3Decoder, RefusesReferencesThatMultiplyIntoAHugeTree) {
    // Each array holds its predecessor twice, so 30 of them in a few bytes would hold 2^30 values.
    std::string stream = "09 3d 01 09 05 01 04 01 04 01";   // the outer array of 30, then array 1 = [1, 1]
    for (int index = 1; index < 30; ++index) {
        const std::string reference = hex({static_cast<std::uint8_t>(index << 1)});
        stream.append(" 09 05 01 09 ").append(reference).append(" 09 ").append(reference);
    }
    std::string error;
    EXPECT_FALSE(Amf3Decoder::decode(bytes(stream), &error));
    EXPECT_NE(error.find("more than 1048576 values"), std::string::npos) << error;
}
