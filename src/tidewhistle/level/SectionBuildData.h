#pragma once
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"

#include <string>
#include <vector>

namespace tidewhistle {

// A candidate hazard of a build: where it may go and which hazard token goes there.
struct HazardSlot {
    double x = 0;
    double y = 0;
    int tokenId = -1;
};

// One picture behind a build: a texture of "atlas2" by name, placed relative to the section's top-left corner.
struct BackgroundEntry {
    std::string texture;
    double x = 0;
    double y = 0;
};

// One hand-made layout of a section type from the section catalogue "dat12", in coordinates relative to the
// section's top-left corner, y growing downwards. Every section made from it shares its lists.
struct SectionBuildData {
    int id = -1;     // its index among the builds of its type
    int type = -1;   // a SECTION_TYPE_ code
    int width = 0;
    int height = 0;
    std::vector<platform::scene::Point> ropes;                // anchors, left to right
    std::vector<std::vector<platform::scene::Point>> coins;   // per coin path, its coin slots
    // The candidate lists, reordered in place each time a section is filled from the build.
    std::vector<platform::scene::Point> gemClusters;   // cluster centres
    std::vector<platform::scene::Point> goldfish;
    std::vector<platform::scene::Point> parrots;
    std::vector<HazardSlot> hazards;
    std::vector<platform::scene::Point> powerUps;
    std::vector<platform::scene::Point> ground;   // the ground line, x ascending
    std::vector<platform::scene::Rectangle> deathZones;
    std::vector<BackgroundEntry> background;   // drawn in order, later over earlier
};

}   // namespace tidewhistle
