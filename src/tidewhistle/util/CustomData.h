#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace tidewhistle {

// The game's tuning data: one custom-data entry of the loaded data library ("dat02", "dat10", ...), decoded from
// AMF3 for the typed reader.
class CustomData final {
public:
    CustomData() = delete;

    // The decoded entry, or none: a missing entry is reported by the asset manager, one that does not decode in one
    // line naming the entry, the fault and what the game does without it (`withoutIt`, such as "no clips").
    static std::optional<nlohmann::ordered_json> read(std::string_view entry, std::string_view withoutIt);
};

}   // namespace tidewhistle
