#pragma once
#include <pugixml.hpp>

#include <string>

namespace ostrane {

// One sound or music item of cfg/audio.xml: the sound entry it plays (its name), how loud relative to its
// category, whether it loops, how soon it may sound again and how many of it may sound at once.
struct AudioItem {
    enum class Kind { Sound, Music };

    std::string name;
    Kind kind = Kind::Sound;
    double volFactor = 1;
    bool loop = false;
    bool dynamic = false;          // decoded at its first play instead of as soon as its library is loaded
    double minIntervalMs = 0;      // a play sooner than this after the last one gives none
    int cachedInstances = 1;       // instances kept for it: at most this many sound at once

    // The item of a `sound` or `music` element; a bad value is reported with the element and keeps its default.
    static AudioItem fromXml(const pugi::xml_node& node, const std::string& configName);
};

} // namespace ostrane
