// Feeds arbitrary bytes to the AMF3 decoder. Whatever it accepts must survive a trip through the encoder:
// decoding the re-encoded value gives the same JSON again.
#include "platform/codec/Amf3Decoder.h"
#include "platform/codec/Amf3Encoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

using platform::codec::Amf3Decoder;
using platform::codec::Amf3Encoder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = Amf3Decoder::decode({data, size});
    if (!value) return 0;
    std::string error;
    const auto again = Amf3Decoder::decode(Amf3Encoder::encode(*value), &error);
    // The dense keys of a keyed Array become real keys, which may tip a tree at the size bound over it.
    if (!again && error.find("the value holds more than") != std::string::npos) return 0;
    if (!again || again->dump() != value->dump()) __builtin_trap();
    return 0;
}
