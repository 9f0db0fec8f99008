#pragma once
#include <cstdint>

namespace platform::codec {

// The one-byte markers that open every AMF3 value, and the range of its 29-bit integers; shared by
// Amf3Decoder and Amf3Encoder.
enum class Amf3Marker : std::uint8_t {
    UNDEFINED = 0x00,
    NULL_VALUE = 0x01,
    FALSE_VALUE = 0x02,
    TRUE_VALUE = 0x03,
    INTEGER = 0x04,
    DOUBLE = 0x05,
    STRING = 0x06,
    XML_DOCUMENT = 0x07,
    DATE = 0x08,
    ARRAY = 0x09,
    OBJECT = 0x0A,
    XML = 0x0B,
    BYTE_ARRAY = 0x0C,
    VECTOR_INT = 0x0D,
    VECTOR_UINT = 0x0E,
    VECTOR_DOUBLE = 0x0F,
    VECTOR_OBJECT = 0x10,
    DICTIONARY = 0x11,
};

inline constexpr std::int64_t AMF3_INT_MIN = -(std::int64_t{1} << 28);
inline constexpr std::int64_t AMF3_INT_MAX = (std::int64_t{1} << 28) - 1;
inline constexpr std::uint32_t AMF3_U29_MAX = (std::uint32_t{1} << 29) - 1;

}   // namespace platform::codec
