#pragma once
#include "platform/codec/Amf3Format.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::codec {

// Reads one AMF3 value into JSON: undefined and null as null, XML as its text, a Date as its milliseconds,
// a ByteArray as binary, vectors as lists, an Array with keys as an object; any fault gives a message instead.
class Amf3Decoder {
public:
    // The whole input must be one value; nullopt, with the reason in *error, for anything else.
    static std::optional<nlohmann::ordered_json> decode(std::span<const std::uint8_t> bytes,
                                                        std::string* error = nullptr);

    static constexpr int MAX_DEPTH = 64;
    // Bounds on what the result may hold, copies made through references included, so that a short input full
    // of references cannot grow into an enormous tree.
    static constexpr std::size_t MAX_VALUES = std::size_t{1} << 20;
    static constexpr std::size_t MAX_TEXT_BYTES = std::size_t{64} << 20;

private:
    using Json = nlohmann::ordered_json;

    // What a value cost to produce: a reference to it costs the same again.
    struct Cost {
        std::size_t values = 0;
        std::size_t bytes = 0;
    };
    // An entry of the object reference table; it has no value while it is still being read.
    struct Complex {
        std::optional<Json> value;
        Cost cost;
    };
    struct Traits {
        std::vector<std::string> sealedNames;
        bool dynamic = false;
    };

    explicit Amf3Decoder(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    Json readDocument();
    Json readValue();
    Json readMarked(Amf3Marker marker);
    static Json numberFrom(double value);

    // The values that may be sent by reference; each reads its header and then its body, or copies a
    // value read before.
    template <class ReadBody>
    Json readComplex(ReadBody readBody);
    Json referencedComplex(std::uint32_t index);
    Json readArray(std::uint32_t denseCount);
    Json readObject(std::uint32_t header);
    Traits readTraits(std::uint32_t header);
    Json readVector(Amf3Marker marker, std::uint32_t count);
    Json readVectorItem(Amf3Marker marker);

    std::string readString();
    std::string readText(std::size_t length);
    std::span<const std::uint8_t> readBytes(std::size_t count);
    std::uint8_t readByte();
    std::uint32_t readU29();
    std::uint32_t readUint32();
    double readDouble();

    std::size_t remaining() const { return _bytes.size() - _position; }
    void requireItems(std::size_t count, std::size_t minimumSize);
    void spend(Cost cost);
    [[noreturn]] void fail(const std::string& message) const;

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
    int _depth = 0;
    Cost _spent;
    std::vector<std::string> _strings;
    std::vector<Complex> _complexes;
    std::vector<Traits> _traits;
};

}   // namespace platform::codec
