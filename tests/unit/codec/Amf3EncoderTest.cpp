/*
 * Checks the encoder in two ways: against exact bytes for small values, and by decoding its output
 * again for larger ones. The exact bytes matter because a round trip alone would miss a mistake
 * that encoder and decoder share. Round trips compare both the values and their JSON text, so an
 * integer that turns into a real is noticed.
 */
#include "platform/codec/Amf3Encoder.h"

#include "platform/codec/Amf3Decoder.h"

#include "Bytes.h"

#include <gtest/gtest.h>

using platform::codec::Amf3Decoder;
using platform::codec::Amf3Encoder;
using Json = nlohmann::ordered_json;

TEST(Amf3Encoder, WritesTheBytesOfTheFormat) {
    struct Case {
        Json value;
        const char* stream;
    };
    // Integers from -268435456 to 268435455 use marker 04, and the first value beyond either end
    // becomes a double with marker 05. An empty key is written as a sealed member, because an
    // empty name ends the list of dynamic members.
    const std::vector<Case> cases{
        {nullptr, "01"},
        {false, "02"},
        {true, "03"},
        {0, "04 00"},
        {127, "04 7f"},
        {128, "04 81 00"},
        {16384, "04 81 80 00"},
        {268435455, "04 bf ff ff ff"},
        {-1, "04 ff ff ff ff"},
        {-268435456, "04 c0 80 80 00"},
        {268435456, "05 41 b0 00 00 00 00 00 00"},
        {-268435457, "05 c1 b0 00 00 01 00 00 00"},
        {Json::parse("7"), "04 07"},   // parsed as unsigned
        {1.5, "05 3f f8 00 00 00 00 00 00"},
        {3.0, "05 40 08 00 00 00 00 00 00"},   // a real stays a real
        {"abc", "06 07 61 62 63"},
        {Json::array(), "09 01 01"},
        {Json::object(), "0a 0b 01 01"},
        {Json::parse(R"({"a": 1})"), "0a 0b 01 03 61 04 01 01"},
        {Json::parse(R"(["ab", "ab", ""])"), "09 07 01 06 05 61 62 06 00 06 01"},
        {Json::parse(R"({"ab": "ab"})"), "0a 0b 01 05 61 62 06 00 01"},
        {Json::parse(R"({"": 1})"), "0a 13 01 01 04 01"},
        {Json::binary({1, 2, 255}), "0c 07 01 02 ff"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(Amf3Encoder::encode(c.value)), c.stream) << c.value.dump();
}

TEST(Amf3Encoder, WritesLongTextsAndLateReferencesWithWiderHeaders) {
    const std::string text(20000, 'x');   // length 20000 needs three bytes of header
    const auto longText = Amf3Encoder::encode(text);
    // One marker byte and three length bytes precede the text.
    ASSERT_EQ(longText.size(), 4 + text.size());
    // The header holds the length shifted left with the low bit set: 20000 * 2 + 1 = 40001. In
    // groups of seven bits that is 2, 56, 65, and the high bit marks the first two as continued,
    // giving 82 b8 41.
    EXPECT_EQ(hex(std::vector<std::uint8_t>(longText.begin(), longText.begin() + 4)), "06 82 b8 41");

    Json keys = Json::array();
    // One byte holds references up to index 63, since 63 * 2 = 126. Seventy distinct strings go
    // past that, and index 69 becomes 138 = 1 * 128 + 10, written 81 0a.
    for (int i = 0; i < 70; ++i) keys.push_back("k" + std::to_string(i));
    keys.push_back("k69");   // index 69 needs two bytes as a reference
    const auto stream = Amf3Encoder::encode(keys);
    EXPECT_EQ(hex(std::vector<std::uint8_t>(stream.end() - 3, stream.end())), "06 81 0a");
}

TEST(Amf3Encoder, RoundTripsWhatTheGameStores) {
    std::string many = "{";
    // Each value repeats one of key-0 to key-6, which has already been written as a key, so values
    // refer to strings first met as keys.
    for (int i = 0; i < 300; ++i)
        many += (i ? "," : "") + std::string("\"key-") + std::to_string(i) + "\": [" + std::to_string(i) + ", \"key-" +
                std::to_string(i % 7) + "\"]";
    many += "}";
    // The number rows step over both ends of the integer range and go up to 2^53, up to which a
    // double holds every whole number exactly. The row with an empty key between two others checks
    // that key order survives, although that key needs different treatment.
    const std::vector<std::string> texts{
        R"({"game-states": {"state": [{"id": "GAME_STATE_MAIN_MENU", "class-name": "com.quorvane.a.B", "cached": 1},
                                      {"id": "GAME_STATE_PLAY", "class-name": "com.quorvane.a.C", "cached": 0}]}})",
        R"({"coins-gap": 42.5, "pool-size": 30, "speed_multipliers": [1.0, 1.25, -0.5, 1e-7, 1.7976931348623157e308]})",
        R"([0, -1, 268435455, -268435456, 268435456, -268435457, 5000000000, -9007199254740992, 9007199254740992])",
        R"({"gameplay": {"bestDistance": 1234, "firstRun": false}, "promotions": {}, "powerUps": {"powerUps": []}})",
        R"(["", "\u00e9t\u00e9", "\ud83c\udf0a", "line\nbreak", null, true, [[[]]], {"": {"": ""}, "a": ""}])",
        R"({"b": 1, "": 2, "a": 3})",
        many,
    };
    for (const std::string& text : texts) {
        const Json value = Json::parse(text);
        std::string error;
        const auto decoded = Amf3Decoder::decode(Amf3Encoder::encode(value), &error);
        ASSERT_TRUE(decoded) << text << ": " << error;
        EXPECT_EQ(*decoded, value) << text;
        EXPECT_EQ(decoded->dump(), value.dump()) << text;   // integers and reals keep their kind
    }
}

TEST(Amf3Encoder, RoundTripsBinary) {
    // The JSON library turns a list of pairs that start with strings into an object, so this has
    // two members, one an empty binary.
    const Json value = {{"blob", Json::binary({0, 1, 2, 254, 255})}, {"again", Json::binary({})}};
    EXPECT_EQ(Amf3Decoder::decode(Amf3Encoder::encode(value)), value);
}
