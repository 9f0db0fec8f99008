// Feeds arbitrary bytes to Blowfish-CBC decryption under the shape of the game's key. Whatever it accepts must be
// reproduced exactly by encrypting the plain text again with the same vector.
#include "platform/codec/Blowfish.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

using platform::codec::Blowfish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view KEY = "00112233445566778899aabbccddeeff";
    const auto plain = Blowfish::decryptCbc({data, size}, KEY);
    if (!plain) return 0;
    Blowfish::Iv iv;
    std::copy_n(data, iv.size(), iv.begin());
    const auto again = Blowfish::encryptCbc(*plain, KEY, iv);
    if (!std::equal(again.begin(), again.end(), data, data + size)) __builtin_trap();
    return 0;
}
