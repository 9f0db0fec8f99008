#pragma once
#include "platform/codec/Amf3Format.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::codec {

// Writes JSON as AMF3 for Amf3Decoder to read back: lists as dense Arrays, objects as anonymous dynamic
// Objects, binary as ByteArrays, integers within 29 bits as integers and every other number as a double.
class Amf3Encoder {
public:
    // Repeated strings go by reference. Throws std::length_error for a text, list or binary of 2^28 or more
    // entries, which AMF3 cannot announce.
    static std::vector<std::uint8_t> encode(const nlohmann::ordered_json& value);

private:
    using Json = nlohmann::ordered_json;

    Amf3Encoder() = default;

    void writeValue(const Json& value);
    void writeInteger(std::int64_t value);
    void writeDouble(double value);
    void writeString(const std::string& text);
    void writeArray(const Json& list);
    void writeObject(const Json& object);
    void writeSealedObject(const Json& object);
    void writeByteArray(const Json::binary_t& bytes);
    void writeMarker(Amf3Marker marker);
    void writeLength(std::size_t length);
    void writeU29(std::uint32_t value);

    std::vector<std::uint8_t> _out;
    std::unordered_map<std::string, std::uint32_t> _stringIndex;   // every non-empty string written so far
};

}   // namespace platform::codec
