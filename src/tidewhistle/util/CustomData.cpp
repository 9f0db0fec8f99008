/*
 * Fetches an entry's raw bytes, then decodes them into JSON. Either step can end in none, and the
 * failure has been reported by then, so a caller only has to choose its fallback.
 */
#include "tidewhistle/util/CustomData.h"

#include "ostrane/AssetManager.h"
#include "platform/codec/Amf3Decoder.h"
#include "platform/codec/Report.h"

namespace tidewhistle {

std::optional<nlohmann::ordered_json> CustomData::read(std::string_view entry, std::string_view withoutIt) {
    const auto bytes = ostrane::AssetManager::instance().getCustomDataByName(entry);
    if (!bytes) return std::nullopt;   // the asset manager has reported it
    std::string error;
    std::optional<nlohmann::ordered_json> table = platform::codec::Amf3Decoder::decode(*bytes, &error);
    if (!table) platform::codec::report(entry, "{}; {}", error, withoutIt);
    return table;
}

}   // namespace tidewhistle
