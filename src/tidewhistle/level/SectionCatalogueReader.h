#pragma once
#include "tidewhistle/Constants.h"
#include "tidewhistle/level/SectionBuildData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

// Reads the section catalogue "dat12" into the builds of each section type, turning every coin path into evenly
// spaced coin slots. The section factory reads it once at start-up; the course's playability check reads it too.
class SectionCatalogueReader final {
public:
    using Data = nlohmann::ordered_json;
    static constexpr int TYPE_COUNT = Constants::SECTION_TYPE_RUN_CHASED + 1;
    using Catalogue = std::array<std::vector<SectionBuildData>, TYPE_COUNT>;

    SectionCatalogueReader() = delete;

    // "dat12" of the data library; every list empty when the entry is missing or unreadable.
    static Catalogue load();
    // The builds of the decoded catalogue by type, in catalogue order. A build with a fault (an id other than its
    // place in the list among them) is reported and left out, as are the builds after it in its list; a type
    // without builds is reported once.
    static Catalogue read(const Data& catalogue);

    // The coin slots of one path of points in ascending x: one every TOKEN_SLOT_WIDTH units from its first point,
    // as many as whole widths fit in its span, each at the path's height there.
    static std::vector<platform::scene::Point> coinSlots(std::span<const platform::scene::Point> path);

    static constexpr std::string_view TABLE_NAME = "dat12";
    static constexpr int TOKEN_SLOT_WIDTH = 120;

private:
    static SectionBuildData readBuild(const platform::codec::DataReader& entry, int type);
    static std::vector<platform::scene::Point> readPoints(const platform::codec::DataReader& entry,
                                                          std::string_view key);
    static double heightAt(std::span<const platform::scene::Point> path, double x, std::size_t& segment);
};

}   // namespace tidewhistle
