#include "platform/codec/Amf3Decoder.h"

#include "platform/codec/Utf8.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>

namespace platform::codec {

namespace {

// Carries a fault from deep inside the reader up to decode(), which turns it into the error text.
struct Fault {
    std::string message;
};

}   // namespace

std::optional<nlohmann::ordered_json> Amf3Decoder::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    try {
        return Amf3Decoder(bytes).readDocument();
    } catch (const Fault& fault) {
        if (error) *error = fault.message;
        return std::nullopt;
    }
}

Amf3Decoder::Json Amf3Decoder::readDocument() {
    Json value = readValue();
    if (remaining() > 0) fail(fmt::format("{} bytes follow the value", remaining()));
    return value;
}

Amf3Decoder::Json Amf3Decoder::readValue() {
    if (++_depth > MAX_DEPTH) fail(fmt::format("values nest deeper than {} levels", MAX_DEPTH));
    spend({1, 0});
    Json value = readMarked(static_cast<Amf3Marker>(readByte()));
    --_depth;
    return value;
}

Amf3Decoder::Json Amf3Decoder::readMarked(Amf3Marker marker) {
    switch (marker) {
    case Amf3Marker::UNDEFINED:
    case Amf3Marker::NULL_VALUE: return nullptr;
    case Amf3Marker::FALSE_VALUE: return false;
    case Amf3Marker::TRUE_VALUE: return true;
    case Amf3Marker::INTEGER: {
        const std::uint32_t bits = readU29();
        // 29-bit two's complement: bit 28 is the sign.
        return bits > AMF3_INT_MAX ? std::int64_t{bits} - (std::int64_t{1} << 29) : std::int64_t{bits};
    }
    case Amf3Marker::DOUBLE: return numberFrom(readDouble());
    case Amf3Marker::STRING: return readString();
    case Amf3Marker::XML:
    case Amf3Marker::XML_DOCUMENT: return readComplex([this](std::uint32_t length) { return Json(readText(length)); });
    case Amf3Marker::DATE: return readComplex([this](std::uint32_t) { return numberFrom(readDouble()); });
    case Amf3Marker::ARRAY: return readComplex([this](std::uint32_t count) { return readArray(count); });
    case Amf3Marker::OBJECT: return readComplex([this](std::uint32_t header) { return readObject(header); });
    case Amf3Marker::BYTE_ARRAY:
        return readComplex([this](std::uint32_t length) {
            const auto bytes = readBytes(length);
            spend({0, bytes.size()});
            return Json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        });
    case Amf3Marker::VECTOR_INT:
    case Amf3Marker::VECTOR_UINT:
    case Amf3Marker::VECTOR_DOUBLE:
    case Amf3Marker::VECTOR_OBJECT:
        return readComplex([this, marker](std::uint32_t count) { return readVector(marker, count); });
    case Amf3Marker::DICTIONARY: fail("Dictionary values are not supported");
    }
    --_position;
    fail(fmt::format("unknown marker 0x{:02x}", static_cast<unsigned>(marker)));
}

// Whole numbers travel as doubles only when they do not fit 29 bits; those within a double's exact integer
// range come back as integers, so that large JSON integers (and Dates) keep their kind.
Amf3Decoder::Json Amf3Decoder::numberFrom(double value) {
    constexpr double EXACT_LIMIT = 9007199254740992.0;   // 2^53
    const bool whole = std::trunc(value) == value && std::fabs(value) <= EXACT_LIMIT;
    if (whole && (value < AMF3_INT_MIN || value > AMF3_INT_MAX)) return static_cast<std::int64_t>(value);
    return value;
}

template <class ReadBody>
Amf3Decoder::Json Amf3Decoder::readComplex(ReadBody readBody) {
    const std::uint32_t header = readU29();
    if ((header & 1) == 0) return referencedComplex(header >> 1);
    // The table entry exists before the body is read, so references inside the body count it.
    const std::size_t index = _complexes.size();
    _complexes.emplace_back();
    const Cost before = _spent;
    Json value = readBody(header >> 1);
    _complexes[index] = {value, {_spent.values - before.values, _spent.bytes - before.bytes}};
    return value;
}

Amf3Decoder::Json Amf3Decoder::referencedComplex(std::uint32_t index) {
    if (index >= _complexes.size())
        fail(fmt::format("object reference {} with only {} objects read", index, _complexes.size()));
    const Complex& entry = _complexes[index];
    if (!entry.value) fail(fmt::format("object reference {} refers to an object still being read", index));
    spend(entry.cost);
    return *entry.value;
}

// The associative part comes first on the wire; an Array that has one becomes an object with the dense
// items under the keys "0", "1", ... after it.
Amf3Decoder::Json Amf3Decoder::readArray(std::uint32_t denseCount) {
    requireItems(denseCount, 1);
    Json keyed = Json::object();
    for (std::string key = readString(); !key.empty(); key = readString()) keyed[key] = readValue();
    Json dense = Json::array();
    for (std::uint32_t i = 0; i < denseCount; ++i) dense.push_back(readValue());
    if (keyed.empty()) return dense;
    for (std::uint32_t i = 0; i < denseCount; ++i) keyed[std::to_string(i)] = std::move(dense[i]);
    return keyed;
}

// Sealed members, then dynamic ones; the class name is not kept.
Amf3Decoder::Json Amf3Decoder::readObject(std::uint32_t header) {
    const Traits traits = readTraits(header);
    Json object = Json::object();
    for (const std::string& name : traits.sealedNames) {
        spend({0, name.size()});
        object[name] = readValue();
    }
    if (traits.dynamic)
        for (std::string key = readString(); !key.empty(); key = readString()) object[key] = readValue();
    return object;
}

// The header's bits, after the object-reference bit: inline traits, externalizable, dynamic, then the
// number of sealed members; without the inline bit the rest is an index into the traits table.
Amf3Decoder::Traits Amf3Decoder::readTraits(std::uint32_t header) {
    if ((header & 1) == 0) {
        const std::uint32_t index = header >> 1;
        if (index >= _traits.size())
            fail(fmt::format("traits reference {} with only {} traits read", index, _traits.size()));
        return _traits[index];
    }
    const std::string className = readString();
    if (header & 2) fail(fmt::format("externalizable object of class \"{}\" cannot be read", className));
    Traits traits;
    traits.dynamic = (header & 4) != 0;
    const std::uint32_t sealedCount = header >> 3;
    requireItems(sealedCount, 1);
    for (std::uint32_t i = 0; i < sealedCount; ++i) traits.sealedNames.push_back(readString());
    _traits.push_back(traits);
    return traits;
}

Amf3Decoder::Json Amf3Decoder::readVector(Amf3Marker marker, std::uint32_t count) {
    readByte();                                              // the fixed-length flag means nothing to a JSON list
    if (marker == Amf3Marker::VECTOR_OBJECT) readString();   // item class name, not kept
    const std::size_t itemSize = marker == Amf3Marker::VECTOR_DOUBLE ? 8 : marker == Amf3Marker::VECTOR_OBJECT ? 1 : 4;
    requireItems(count, itemSize);
    Json items = Json::array();
    for (std::uint32_t i = 0; i < count; ++i) items.push_back(readVectorItem(marker));
    return items;
}

Amf3Decoder::Json Amf3Decoder::readVectorItem(Amf3Marker marker) {
    if (marker == Amf3Marker::VECTOR_OBJECT) return readValue();
    spend({1, 0});
    switch (marker) {
    case Amf3Marker::VECTOR_INT: return static_cast<std::int32_t>(readUint32());
    case Amf3Marker::VECTOR_UINT: return readUint32();
    default: return numberFrom(readDouble());
    }
}

// Strings are sent once and then by their index; the empty string never enters the table.
std::string Amf3Decoder::readString() {
    const std::uint32_t header = readU29();
    if ((header & 1) == 0) {
        const std::uint32_t index = header >> 1;
        if (index >= _strings.size())
            fail(fmt::format("string reference {} with only {} strings read", index, _strings.size()));
        spend({0, _strings[index].size()});
        return _strings[index];
    }
    std::string text = readText(header >> 1);
    if (!text.empty()) _strings.push_back(text);
    return text;
}

std::string Amf3Decoder::readText(std::size_t length) {
    const auto bytes = readBytes(length);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Utf8::isValid(text)) fail("text is not valid UTF-8");
    spend({0, bytes.size()});
    return std::string(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> Amf3Decoder::readBytes(std::size_t count) {
    if (count > remaining()) fail(fmt::format("truncated: {} bytes needed, {} left", count, remaining()));
    const auto bytes = _bytes.subspan(_position, count);
    _position += count;
    return bytes;
}

std::uint8_t Amf3Decoder::readByte() {
    return readBytes(1)[0];
}

// Up to four bytes: seven bits from each of the first three while their high bit is set, all eight of a fourth.
std::uint32_t Amf3Decoder::readU29() {
    std::uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t byte = readByte();
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) return value;
    }
    return (value << 8) | readByte();
}

std::uint32_t Amf3Decoder::readUint32() {
    std::uint32_t value = 0;
    for (std::uint8_t byte : readBytes(4)) value = (value << 8) | byte;
    return value;
}

double Amf3Decoder::readDouble() {
    std::uint64_t bits = 0;
    for (std::uint8_t byte : readBytes(8)) bits = (bits << 8) | byte;
    return std::bit_cast<double>(bits);
}

// Every item takes at least minimumSize bytes, so a count the input cannot hold is refused before any of it
// is read or reserved.
void Amf3Decoder::requireItems(std::size_t count, std::size_t minimumSize) {
    if (count > remaining() / minimumSize)
        fail(fmt::format("{} items announced, only {} bytes left", count, remaining()));
}

void Amf3Decoder::spend(Cost cost) {
    _spent.values += cost.values;
    _spent.bytes += cost.bytes;
    if (_spent.values > MAX_VALUES) fail(fmt::format("the value holds more than {} values", MAX_VALUES));
    if (_spent.bytes > MAX_TEXT_BYTES) fail(fmt::format("the value holds more than {} bytes of text", MAX_TEXT_BYTES));
}

void Amf3Decoder::fail(const std::string& message) const {
    throw Fault{fmt::format("AMF3 at byte {}: {}", _position, message)};
}

}   // namespace platform::codec
