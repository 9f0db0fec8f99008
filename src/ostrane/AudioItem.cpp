/*
 * Turns one XML element into an audio item, falling back to a default for each attribute and
 * reporting the faults together at the end.
 */
#include "ostrane/AudioItem.h"
#include "ostrane/ConfigAttributes.h"

#include <string_view>

namespace ostrane {

AudioItem AudioItem::fromXml(const pugi::xml_node& node, std::string_view configName) {
    const ConfigAttributes attributes(node, configName);
    const platform::codec::DataReader& read = attributes.read();
    AudioItem item;
    item.name = read.text("name", "");
    // Any element other than music becomes a sound, so the caller has to filter element names
    // first.
    item.kind = std::string_view(node.name()) == "music" ? Kind::Music : Kind::Sound;
    item.volFactor = read.realIn("volFactor", 0, 1, 1);
    item.loop = read.flag("loop", false);
    item.dynamic = read.flag("dynamic", false);
    item.minIntervalMs = read.realIn("minInterval", 0, MAX_MIN_INTERVAL_MS, 0);
    item.cachedInstances = read.integerIn("cachedInstances", 1, MAX_CACHED_INSTANCES, 1);
    attributes.reportFaults();
    return item;
}

}   // namespace ostrane
