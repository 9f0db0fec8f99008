#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetc {

// The data library's integrity manifest "dat00": an XML list of every other entry with the SHA-256 of its bytes,
//   <manifest><entry><id>dat06</id><digest>64 lower-case hex digits</digest></entry>...</manifest>
// enciphered with Blowfish-CBC under the build key (random 8-byte IV ahead) and stored as Base64 text.
class DataManifest {
public:
    struct Entry {
        std::string id;
        std::vector<std::uint8_t> bytes;
    };

    static std::string xml(const std::vector<Entry>& entries);
    static std::string encipher(const std::string& xml, std::string_view key);

    // Why a key cannot serve (it must be 32 printable ASCII characters, whose bytes are the Blowfish key), or "".
    static std::string keyProblem(std::string_view key);
};

}   // namespace assetc
