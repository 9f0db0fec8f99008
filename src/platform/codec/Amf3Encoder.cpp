#include "platform/codec/Amf3Encoder.h"

#include <fmt/format.h>

#include <bit>
#include <stdexcept>

namespace platform::codec {

std::vector<std::uint8_t> Amf3Encoder::encode(const nlohmann::ordered_json& value) {
    Amf3Encoder encoder;
    encoder.writeValue(value);
    return std::move(encoder._out);
}

void Amf3Encoder::writeValue(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return writeMarker(Amf3Marker::NULL_VALUE);
    case Json::value_t::boolean:
        return writeMarker(value.get<bool>() ? Amf3Marker::TRUE_VALUE : Amf3Marker::FALSE_VALUE);
    case Json::value_t::number_integer: {
        const auto number = value.get<std::int64_t>();
        return number >= AMF3_INT_MIN && number <= AMF3_INT_MAX ? writeInteger(number)
                                                                : writeDouble(static_cast<double>(number));
    }
    case Json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        return number <= AMF3_INT_MAX ? writeInteger(static_cast<std::int64_t>(number))
                                      : writeDouble(static_cast<double>(number));
    }
    case Json::value_t::number_float: return writeDouble(value.get<double>());
    case Json::value_t::string:
        writeMarker(Amf3Marker::STRING);
        return writeString(value.get_ref<const std::string&>());
    case Json::value_t::array: return writeArray(value);
    case Json::value_t::object: return writeObject(value);
    case Json::value_t::binary: return writeByteArray(value.get_binary());
    }
}

// Negative numbers go as 29-bit two's complement.
void Amf3Encoder::writeInteger(std::int64_t value) {
    writeMarker(Amf3Marker::INTEGER);
    writeU29(static_cast<std::uint32_t>(value) & AMF3_U29_MAX);
}

void Amf3Encoder::writeDouble(double value) {
    writeMarker(Amf3Marker::DOUBLE);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8) _out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// The first time a string is written inline, later as its index; the empty string is always inline.
void Amf3Encoder::writeString(const std::string& text) {
    if (const auto known = _stringIndex.find(text); known != _stringIndex.end()) return writeU29(known->second << 1);
    if (!text.empty()) _stringIndex.emplace(text, static_cast<std::uint32_t>(_stringIndex.size()));
    writeLength(text.size());
    _out.insert(_out.end(), text.begin(), text.end());
}

void Amf3Encoder::writeArray(const Json& list) {
    writeMarker(Amf3Marker::ARRAY);
    writeLength(list.size());
    writeString("");   // no associative part
    for (const Json& item : list) writeValue(item);
}

// Dynamic members end at an empty name, so an object that has the empty key is written with sealed members.
void Amf3Encoder::writeObject(const Json& object) {
    if (object.contains("")) return writeSealedObject(object);
    constexpr std::uint32_t DYNAMIC_TRAITS = 0b1011;   // inline object, inline traits, dynamic, no sealed members
    writeMarker(Amf3Marker::OBJECT);
    writeU29(DYNAMIC_TRAITS);
    writeString("");   // anonymous class
    for (const auto& [key, member] : object.items()) {
        writeString(key);
        writeValue(member);
    }
    writeString("");
}

void Amf3Encoder::writeSealedObject(const Json& object) {
    constexpr std::uint32_t SEALED_TRAITS = 0b0011;   // inline object, inline traits; the count goes above
    if (object.size() > (AMF3_U29_MAX >> 4)) throw std::length_error("AMF3 cannot announce so many members");
    writeMarker(Amf3Marker::OBJECT);
    writeU29(static_cast<std::uint32_t>(object.size() << 4) | SEALED_TRAITS);
    writeString("");
    for (const auto& [key, member] : object.items()) writeString(key);
    for (const Json& member : object) writeValue(member);
}

void Amf3Encoder::writeByteArray(const Json::binary_t& bytes) {
    writeMarker(Amf3Marker::BYTE_ARRAY);
    writeLength(bytes.size());
    _out.insert(_out.end(), bytes.begin(), bytes.end());
}

void Amf3Encoder::writeMarker(Amf3Marker marker) {
    _out.push_back(static_cast<std::uint8_t>(marker));
}

// A length travels shifted left by one, with the low bit set to tell it from a reference.
void Amf3Encoder::writeLength(std::size_t length) {
    if (length > (AMF3_U29_MAX >> 1))
        throw std::length_error(fmt::format("AMF3 cannot announce a length of {}", length));
    writeU29(static_cast<std::uint32_t>(length << 1) | 1);
}

// Seven bits a byte, high bit for "more follows", for up to three bytes; a fourth byte carries eight bits.
void Amf3Encoder::writeU29(std::uint32_t value) {
    if (value >= 0x200000) {
        for (int shift : {22, 15, 8}) _out.push_back(static_cast<std::uint8_t>((value >> shift & 0x7F) | 0x80));
        _out.push_back(static_cast<std::uint8_t>(value & 0xFF));
        return;
    }
    const int groups = value < 0x80 ? 1 : value < 0x4000 ? 2 : 3;
    for (int group = groups - 1; group > 0; --group)
        _out.push_back(static_cast<std::uint8_t>((value >> (7 * group) & 0x7F) | 0x80));
    _out.push_back(static_cast<std::uint8_t>(value & 0x7F));
}

}   // namespace platform::codec
