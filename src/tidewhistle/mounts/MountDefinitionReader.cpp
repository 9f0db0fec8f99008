#include "tidewhistle/mounts/MountDefinitionReader.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/mounts/Mount.h"
#include "tidewhistle/util/CustomData.h"
#include "tidewhistle/util/GameSounds.h"
#include "tidewhistle/util/IdTable.h"

namespace tidewhistle {

using platform::codec::DataReader;

namespace {

constexpr std::string_view WITHOUT_IT = "no mount has layers";

}   // namespace

MountDefinitionReader::Definitions MountDefinitionReader::load() {
    const std::optional<Data> table = CustomData::read(TABLE_NAME, WITHOUT_IT);
    if (!table) return {};
    return read(*table, &GameSounds::dataItemId);
}

MountDefinitionReader::Definitions MountDefinitionReader::read(const Data& table, const AudioIdLookup& audioIds) {
    return IdTable::read<MountDefinition>(
        table, {TABLE_NAME, "mounts", "mount", WITHOUT_IT},
        [&audioIds](const DataReader& entry) { return readDefinition(entry, audioIds); },
        [](const MountDefinition& definition) { return definition.id; });
}

std::optional<MountDefinition> MountDefinitionReader::readDefinition(const DataReader& entry,
                                                                     const AudioIdLookup& audioIds) {
    MountDefinition definition;
    definition.id = entry.integer("id");
    if (entry.has("class")) {
        definition.className = entry.text("class");
        if (entry.ok() && *definition.className != Mount::CLASS_NAME)
            entry.fault("class", "expected the mount class " + std::string(Mount::CLASS_NAME));
    }
    definition.back = readLayers(entry, "back");
    definition.front = readLayers(entry, "front");
    if (definition.back.empty() && definition.front.empty()) entry.fault("back", "expected at least one layer");
    definition.boostPivotX = entry.real("boost-pivot-x");
    definition.boostPivotY = entry.real("boost-pivot-y");
    definition.mountAnimation = entry.text("mount-animation");
    definition.mountLoopAnimation = entry.text("mount-loop-animation");
    definition.enterSound = readSound(entry, "enter-sound", audioIds);
    definition.loopSound = readSound(entry, "loop-sound", audioIds);
    if (const std::string text = entry.text("data", ""); !text.empty()) {
        definition.data = Data::parse(text, nullptr, false);
        if (definition.data.is_discarded()) entry.fault("data", "expected a JSON text");
    }
    return entry.ok() ? std::optional(std::move(definition)) : std::nullopt;
}

// "back" or "front" > "object": one JSON text or a list of them, one layer each, bottom first. A text that is no
// JSON object is reported and left out; the other layers stay.
std::vector<MountDefinitionReader::Data> MountDefinitionReader::readLayers(const DataReader& entry,
                                                                           std::string_view key) {
    std::vector<Data> layers;
    const std::optional<DataReader> side = entry.optionalObject(key);
    if (!side) return layers;
    const Data* lone = side->member("object");
    if (lone && lone->is_string()) {
        addLayer(lone->get<std::string>(), side->path() + " > object", layers);
        return layers;
    }
    for (const DataReader& item : side->items("object")) {
        const std::string text = item.text();   // anything but a text is a fault of the entry
        if (item.value().is_string()) addLayer(text, item.path(), layers);
    }
    return layers;
}

void MountDefinitionReader::addLayer(const std::string& text, const std::string& path, std::vector<Data>& layers) {
    Data layer = Data::parse(text, nullptr, false);
    if (layer.is_object())
        layers.push_back(std::move(layer));
    else
        platform::codec::report(TABLE_NAME, "{}: expected the JSON text of a layer object; layer left out", path);
}

// The audio item id of a named sound; -1 for no name (an empty text counts as none) or one that the audio manager
// does not know, which it reports.
int MountDefinitionReader::readSound(const DataReader& entry, std::string_view key, const AudioIdLookup& audioIds) {
    const std::string name = entry.text(key, "");
    return name.empty() ? -1 : audioIds(name);
}

}   // namespace tidewhistle
