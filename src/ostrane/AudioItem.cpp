#include "ostrane/AudioItem.h"

#include <fmt/core.h>

#include <cstdio>
#include <string_view>

namespace ostrane {

namespace {

// A number attribute within [low, high]; reported and left at its default otherwise.
double numberAttribute(const pugi::xml_node& node, const char* attribute, double fallback, double low, double high,
                       const std::string& configName) {
    const pugi::xml_attribute value = node.attribute(attribute);
    if (!value) return fallback;
    const double number = value.as_double(low - 1);
    if (number >= low && number <= high) return number;
    fmt::print(stderr, "[ostrane] {}: {} '{}' has {}=\"{}\", outside {}..{}; {} is used\n", configName, node.name(),
               node.attribute("name").value(), attribute, value.value(), low, high, fallback);
    return fallback;
}

} // namespace

AudioItem AudioItem::fromXml(const pugi::xml_node& node, const std::string& configName) {
    AudioItem item;
    item.name = node.attribute("name").as_string();
    item.kind = std::string_view(node.name()) == "music" ? Kind::Music : Kind::Sound;
    item.volFactor = numberAttribute(node, "volFactor", 1, 0, 1, configName);
    item.loop = node.attribute("loop").as_bool(false);
    item.dynamic = node.attribute("dynamic").as_bool(false);
    item.minIntervalMs = numberAttribute(node, "minInterval", 0, 0, 3600000, configName);
    item.cachedInstances = static_cast<int>(numberAttribute(node, "cachedInstances", 1, 1, 64, configName));
    return item;
}

} // namespace ostrane
