#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tidewhistle {

// One mount of the mount table "dat09": its layers behind and in front of the rider, the rider's clips, the boost
// effect's pivot and its sounds. The mounts manager keeps one per mount id for the game's life.
struct MountDefinition {
    using Data = nlohmann::ordered_json;

    int id = -1;
    std::optional<std::string> className;   // the "class" text, when the entry has one
    std::vector<Data> back;                 // parsed layer objects, bottom first
    std::vector<Data> front;
    double boostPivotX = 0;   // fractions of the boost effect's size
    double boostPivotY = 0;
    std::string mountAnimation;   // clip ids of "dat10" that the rider plays
    std::string mountLoopAnimation;
    int enterSound = -1;   // audio item ids; -1: none
    int loopSound = -1;
    Data data;   // the parsed "data" text; null without one
};

}   // namespace tidewhistle
