/*
 * Checks each item of the audio configuration and enters its name in the index, as music or as a
 * sound, with a reference to the recipe of the same name. A missing recipe therefore shows up only
 * when the index is resolved. If the file does not load, nothing is declared.
 */
#include "assetc/AudioConfigCheck.h"

#include "assetc/XmlSource.h"

#include <cmath>
#include <cstring>

namespace assetc {

void AudioConfigCheck::run(const std::filesystem::path& file, AssetIndex& index, Diagnostics& diagnostics) {
    pugi::xml_document document;
    if (!XmlSource::load(document, file, "audio", diagnostics)) return;
    for (const auto& item : document.child("audio").children()) {
        // Text between elements is also a child node, and would otherwise be reported as an
        // unexpected element.
        if (item.type() != pugi::node_element) continue;
        const bool music = std::strcmp(item.name(), "music") == 0;
        if (!music && std::strcmp(item.name(), "sound") != 0) {
            diagnostics.error(file.string(), XmlSource::path(item), "expected <sound> or <music>");
            continue;
        }
        checkItem(item, file.string(), diagnostics);
        // A missing attribute reads as an empty string in pugixml, never null. Items with faults
        // are declared as well, so references to them raise no further error.
        const std::string name = item.attribute("name").value();
        index.declare(music ? NameKind::Music : NameKind::Sound, name);
        index.refer(NameKind::SoundRecipe, name, {file.string(), itemKey(item, "name")});
    }
}

std::string AudioConfigCheck::itemKey(const pugi::xml_node& item, const char* attribute) {
    return std::string(item.name()) + " \"" + item.attribute("name").value() + "\"@" + attribute;
}

void AudioConfigCheck::checkItem(const pugi::xml_node& item, const std::string& file, Diagnostics& diagnostics) {
    // Reports and carries on, so one item can show several faults at once.
    const auto fault = [&](const char* attribute, const char* problem) {
        diagnostics.error(file, itemKey(item, attribute), problem);
    };
    if (!*item.attribute("name").value()) fault("name", "every item needs a name");
    const auto volume = XmlSource::number(item.attribute("volFactor"));
    if (!volume || *volume < 0 || *volume > 1) fault("volFactor", "expected a number from 0 to 1");
    for (const char* flag : {"loop", "dynamic"})
        if (!XmlSource::isBoolean(item.attribute(flag))) fault(flag, "expected true or false");
    const auto interval = XmlSource::number(item.attribute("minInterval"));
    // Comparing with the floor refuses fractions: 250 passes and 2.5 does not. The value is read
    // only after the test that it is there.
    if (!interval || *interval < 0 || std::floor(*interval) != *interval)
        fault("minInterval", "expected a whole number of milliseconds, 0 or more");
    const auto instances = XmlSource::number(item.attribute("cachedInstances"));
    if (!instances || *instances < 1 || std::floor(*instances) != *instances)
        fault("cachedInstances", "expected a whole number, 1 or more");
}

}   // namespace assetc
