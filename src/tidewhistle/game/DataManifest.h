#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tidewhistle {

// Proves that the custom data of the data library are the shipped ones: the enciphered manifest lists an id and
// the SHA-256 digest of each checked entry, and every listed entry must still have that digest.
class DataManifest {
public:
    // The bytes of the custom data entry of that id, or none when the library holds no such entry.
    using EntryLookup = std::function<std::optional<std::span<const std::uint8_t>>(std::string_view id)>;

    struct Outcome {
        bool verified = true;
        std::string fault;   // what failed, for the message on stderr; empty when verified
    };

    DataManifest() = delete;

    // Visits the entries from the last to the first and stops at the first that fails.
    static Outcome verify(std::string_view manifestText, const EntryLookup& entries, std::string_view key);

    static constexpr std::string_view MANIFEST_ID = "dat00";
};

}   // namespace tidewhistle
