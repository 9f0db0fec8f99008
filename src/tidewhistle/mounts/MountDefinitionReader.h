#pragma once
#include "tidewhistle/mounts/MountDefinition.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

// Reads the mount table "dat09" into mount definitions, each stored at its id, with the layers' JSON texts parsed
// and the sounds' names turned into audio item ids. The mounts manager reads it once at start-up.
class MountDefinitionReader final {
public:
    using Data = nlohmann::ordered_json;
    using AudioIdLookup = std::function<int(std::string_view name)>;   // -1 (reported) for an unknown name
    // By mount id; none where no usable entry has that id.
    using Definitions = std::vector<std::optional<MountDefinition>>;

    MountDefinitionReader() = delete;

    // "dat09" of the data library with the audio manager's ids; empty when the entry is missing or unreadable.
    static Definitions load();
    // The definitions of the decoded table, as many slots as it has entries. An entry with a fault (a boost pivot
    // that is no number, a "class" that names another class, a "data" text that does not parse), an id that is no
    // slot or an id taken before is reported and left out, and so is a mount without any layer. A layer text that
    // does not parse to an object is reported and only that layer is left out.
    static Definitions read(const Data& table, const AudioIdLookup& audioIds);

    static constexpr std::string_view TABLE_NAME = "dat09";

private:
    static std::optional<MountDefinition> readDefinition(const platform::codec::DataReader& entry,
                                                         const AudioIdLookup& audioIds);
    static std::vector<Data> readLayers(const platform::codec::DataReader& entry, std::string_view key);
    static void addLayer(const std::string& text, const std::string& path, std::vector<Data>& layers);
    static int readSound(const platform::codec::DataReader& entry, std::string_view key, const AudioIdLookup& audioIds);
};

}   // namespace tidewhistle
