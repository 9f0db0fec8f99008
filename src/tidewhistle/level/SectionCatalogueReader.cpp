/*
 * Parses the catalogue's JSON type by type into lists of builds, so that a faulty build costs
 * neither the builds before it nor the other types. load fetches the table and read walks it, with
 * readBuild filling one build at a time. Faults gather in the build's reader and are judged only
 * once the whole build has been read. Coin paths pass through coinSlots and heightAt on the way,
 * so the builds carry finished slots instead of lines.
 */
#include "tidewhistle/level/SectionCatalogueReader.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/util/CustomData.h"

#include <fmt/format.h>

#include <cmath>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::codec::report;
using platform::scene::Point;
using platform::scene::Rectangle;

SectionCatalogueReader::Catalogue SectionCatalogueReader::load() {
    const std::optional<Data> catalogue = CustomData::read(TABLE_NAME, "no course");
    if (!catalogue) return {};
    return read(*catalogue);
}

SectionCatalogueReader::Catalogue SectionCatalogueReader::read(const Data& catalogue) {
    Catalogue builds;
    const DataReader root(catalogue, std::string(TABLE_NAME));
    const std::vector<DataReader> types = root.items("sections");
    // The loop runs over the known types, not the table's entries: a type the table lacks still
    // gets its report, and surplus entries are passed over.
    for (int type = 0; type < TYPE_COUNT; ++type) {
        if (static_cast<std::size_t>(type) < types.size())
            for (const DataReader& entry : types[static_cast<std::size_t>(type)].items()) {
                // A reader of its own, so that the faults of one build are told apart from the others'.
                const DataReader build(entry.value(), std::string(TABLE_NAME));
                std::vector<SectionBuildData>& list = builds[static_cast<std::size_t>(type)];
                SectionBuildData data = readBuild(build, type);
                // The factory uses a build's id as an index into this list and into the background
                // pools, so the two must agree. With ids 0, 1, 2 and a fault in 1, build 2 meets a
                // list of size 1 and is left out too.
                if (build.ok() && data.id != static_cast<int>(list.size()))
                    build.fault("id", fmt::format("expected {}, the build's place in its list", list.size()));
                if (build.ok())
                    list.push_back(std::move(data));
                else
                    build.reportFaults(fmt::format("{} {} (build left out)", TABLE_NAME, entry.path()));
            }
        if (builds[static_cast<std::size_t>(type)].empty())
            report(TABLE_NAME, "no build of section type {}; sections of that type cannot be placed", type);
    }
    root.reportFaults(TABLE_NAME);
    return builds;
}

SectionBuildData SectionCatalogueReader::readBuild(const DataReader& entry, int type) {
    SectionBuildData build;
    build.id = entry.integer("id");
    build.type = type;
    build.width = entry.integer("width");
    build.height = entry.integer("height");
    build.ropes = readPoints(entry, "ropes");
    for (const DataReader& path : entry.items("coins")) build.coins.push_back(coinSlots(readPoints(path, "points")));
    build.gemClusters = readPoints(entry, "gem_clusters");
    build.goldfish = readPoints(entry, "goldfish");
    build.parrots = readPoints(entry, "parrots");
    for (const DataReader& hazard : entry.items("hazards"))
        build.hazards.push_back({hazard.real("x"), hazard.real("y"), hazard.integer("token_id")});
    build.powerUps = readPoints(entry, "power_ups");
    build.ground = readPoints(entry, "ground");
    for (const DataReader& zone : entry.items("death_zones"))
        build.deathZones.push_back(Rectangle{zone.real("x"), zone.real("y"), zone.real("width"), zone.real("height")});
    for (const DataReader& picture : entry.items("background"))
        build.background.push_back({picture.text("texture"), picture.real("x"), picture.real("y")});
    // Either size at zero or below faults the build, which makes read leave it out.
    if (build.width <= 0 || build.height <= 0) entry.fault("width", "a section of positive width and height");
    return build;
}

// Points keep the table's order; coinSlots and heightAt count on ascending x and do not sort.
std::vector<Point> SectionCatalogueReader::readPoints(const DataReader& entry, std::string_view key) {
    std::vector<Point> points;
    for (const DataReader& point : entry.items(key)) points.push_back({point.real("x"), point.real("y")});
    return points;
}

std::vector<Point> SectionCatalogueReader::coinSlots(std::span<const Point> path) {
    std::vector<Point> slots;
    // A single point spans nothing, and front and back need a path that is not empty.
    if (path.size() < 2) return slots;
    // A path from x 100 to x 500 spans 400, which holds 3 whole widths: slots at 100, 220 and 340.
    // The last slot thus lies at least one width before the path's end.
    const auto count = static_cast<int>(std::floor((path.back().x - path.front().x) / TOKEN_SLOT_WIDTH));
    std::size_t segment = 1;
    for (int k = 0; k < count; ++k) {
        const double x = path.front().x + TOKEN_SLOT_WIDTH * k;
        slots.push_back({x, heightAt(path, x, segment)});
    }
    return slots;
}

// The path's height at x on the first segment, from `segment` on, whose end lies right of x; 0 past the end. The
// search only moves forward, as the slots do.
double SectionCatalogueReader::heightAt(std::span<const Point> path, double x, std::size_t& segment) {
    for (; segment < path.size(); ++segment) {
        const Point& from = path[segment - 1];
        const Point& to = path[segment];
        // Linear between the two ends: from (0, 0) to (240, 60), x 120 gives 30. With ascending
        // points a vertical step is passed over, as x is not left of its end, so the divisor is
        // never zero here.
        if (x < to.x) return from.y + (x - from.x) * (to.y - from.y) / (to.x - from.x);
    }
    return 0;
}

}   // namespace tidewhistle
