#pragma once
#include "ostrane/Mixer.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace ostrane {

// One sound or music item of cfg/audio.xml: the sound entry it plays (its name), how loud relative to its
// category, whether it loops, how soon it may sound again and how many plays of it are made ready up front.
struct AudioItem {
    enum class Kind { Sound, Music };

    static constexpr double MAX_MIN_INTERVAL_MS = 3600000;
    static constexpr int MAX_CACHED_INSTANCES = Mixer::CHANNELS;   // no more can sound at once

    std::string name;
    Kind kind = Kind::Sound;
    double volFactor = 1;
    bool loop = false;
    bool dynamic = false;       // decoded at its first play instead of as soon as its library is loaded
    double minIntervalMs = 0;   // a play sooner than this after the last one gives none
    int cachedInstances = 1;    // instances made ready at start, so its first overlapping plays allocate nothing

    // The item of a `sound` or `music` element; a value that does not parse or lies outside its range is
    // reported with the file and the element and keeps its default.
    static AudioItem fromXml(const pugi::xml_node& node, std::string_view configName);
};

}   // namespace ostrane
