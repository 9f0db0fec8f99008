#pragma once
#include "tidewhistle/tokens/TokenDefinition.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

// Reads the token table "dat18" into token definitions, each stored at its id, with the names of its pick-up
// sounds turned into audio item ids. The section factory reads it once at start-up and makes a pool per definition.
class TokenDefinitionReader final {
public:
    using Data = nlohmann::ordered_json;
    using AudioIdLookup = std::function<int(std::string_view name)>;   // -1 (reported) for an unknown name
    // By token id; none where no usable entry has that id.
    using Definitions = std::vector<std::optional<TokenDefinition>>;

    TokenDefinitionReader() = delete;

    // "dat18" of the data library with the audio manager's ids; empty when the entry is missing or unreadable.
    static Definitions load();
    // The definitions of the decoded table, as many slots as it has entries. An entry with a fault (a target type
    // that is no token type, a pool size below 1, a "sound" that is no list of names), an id that is no slot or an
    // id taken before is reported and left out.
    static Definitions read(const Data& table, const AudioIdLookup& audioIds);

    static constexpr std::string_view TABLE_NAME = "dat18";

private:
    static std::optional<TokenDefinition> readDefinition(const platform::codec::DataReader& entry,
                                                         const AudioIdLookup& audioIds);
    static std::vector<int> readSounds(const platform::codec::DataReader& entry, const AudioIdLookup& audioIds);
};

}   // namespace tidewhistle
