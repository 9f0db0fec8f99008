/*
 * Turns the decoded table into definitions placed by id: load fetches the data, read passes each
 * entry to readDefinition through IdTable, and readSounds handles the one field that is itself
 * JSON text. Problems are recorded as faults on the entry's reader, and the entry's fate is
 * decided once at the end. The audio items must be known before load runs, because a name without
 * an id loses its sound for good.
 */
#include "tidewhistle/tokens/TokenDefinitionReader.h"

#include "platform/codec/DataReader.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/util/CustomData.h"
#include "tidewhistle/util/GameSounds.h"
#include "tidewhistle/util/IdTable.h"

#include <algorithm>
#include <array>

namespace tidewhistle {

using platform::codec::DataReader;

TokenDefinitionReader::Definitions TokenDefinitionReader::load() {
    const std::optional<Data> table = CustomData::read(TABLE_NAME, "no tokens");
    if (!table) return {};
    return read(*table, &GameSounds::dataItemId);
}

TokenDefinitionReader::Definitions TokenDefinitionReader::read(const Data& table, const AudioIdLookup& audioIds) {
    return IdTable::read<TokenDefinition>(
        table, {TABLE_NAME, "tokens", "token", "no tokens"},
        [&audioIds](const DataReader& entry) { return readDefinition(entry, audioIds); },
        [](const TokenDefinition& definition) { return definition.id; });
}

std::optional<TokenDefinition> TokenDefinitionReader::readDefinition(const DataReader& entry,
                                                                     const AudioIdLookup& audioIds) {
    TokenDefinition definition;
    definition.id = entry.integer("id");
    definition.targetType = entry.integer("target-type");
    const std::array targetTypes{Constants::TOKEN_TYPE_COIN, Constants::TOKEN_TYPE_POWER_UP,
                                 Constants::TOKEN_TYPE_HAZARD};
    // ok() covers all fields read so far, so a fault in the id also skips this check; the entry is
    // dropped either way.
    if (entry.has("target-type") && entry.ok() &&
        std::find(targetTypes.begin(), targetTypes.end(), definition.targetType) == targetTypes.end())
        entry.fault("target-type", "expected a token type, 0 (coin), 1 (power-up) or 2 (hazard)");
    definition.targetId = entry.text("target-id");
    definition.clip = entry.text("clip");
    definition.poolSize = entry.integer("pool-size");
    if (entry.has("pool-size") && entry.ok() && definition.poolSize < 1)
        entry.fault("pool-size", "expected a count of 1 or more");
    definition.sounds = readSounds(entry, audioIds);
    // Asked last, after readSounds, so that a fault in any field drops the whole entry.
    return entry.ok() ? std::optional(std::move(definition)) : std::nullopt;
}

// "sound" absent or empty: no sounds; otherwise the JSON text of a list of audio item names. A name the audio
// manager does not know (it says so) adds no sound.
std::vector<int> TokenDefinitionReader::readSounds(const DataReader& entry, const AudioIdLookup& audioIds) {
    std::vector<int> sounds;
    const std::string text = entry.text("sound", "");
    if (text.empty()) return sounds;
    // With exceptions turned off, malformed text gives a discarded value, which is no array and so
    // fails the next test instead of throwing.
    const Data names = Data::parse(text, nullptr, false);
    // An empty list passes and gives no sounds; ["a", 3] is refused as a whole because of the
    // number.
    const bool usable =
        names.is_array() && std::all_of(names.begin(), names.end(), [](const Data& name) { return name.is_string(); });
    if (!usable) {
        entry.fault("sound", "expected the JSON text of a list of audio item names");
        return sounds;
    }
    // Order and duplicates are kept, and 0 is a valid id: lookups of 4, -1 and 0 give {4, 0}.
    for (const Data& name : names)
        if (const int id = audioIds(name.get<std::string>()); id >= 0) sounds.push_back(id);
    return sounds;
}

}   // namespace tidewhistle
