/*
 * Turns the decoded course table into sorted schedules and stages. load fetches the data and read
 * walks through it, giving each stage and each schedule a reader of its own, so that a fault costs
 * only that part. Values are read first and the faults asked for afterwards; a part is kept only
 * when its reportFaults returns true.
 */
#include "tidewhistle/level/LevelDataReader.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/util/CustomData.h"
#include "tidewhistle/util/Util.h"

#include <fmt/format.h>

#include <algorithm>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::codec::report;

LevelDataReader::LevelData LevelDataReader::load() {
    const std::optional<Data> data = CustomData::read(TABLE_NAME, "no course");
    // With empty lists the level manager places no section and leaves both multipliers at 1.
    if (!data) return {};
    return read(*data);
}

LevelDataReader::LevelData LevelDataReader::read(const Data& data) {
    LevelData level;
    const DataReader root(data, std::string(TABLE_NAME));
    const DataReader levels = root.object("levels");
    level.speedMultipliers = readSchedule(levels, "speed_multipliers");
    level.zoomMultipliers = readSchedule(levels, "zoom_multipliers");
    for (const DataReader& item : levels.items("stages")) {
        // A reader of its own, so that the faults of one stage are told apart from the others'.
        const DataReader stage(item.value(), std::string(TABLE_NAME));
        StageData read = readStage(stage);
        if (stage.reportFaults(fmt::format("{} {} (stage left out)", TABLE_NAME, item.path())))
            level.stages.push_back(std::move(read));
    }
    // LevelManager searches the stages from the front by this number and steps through them by
    // index, so they must ascend. Stages of equal number keep their order in the data.
    std::stable_sort(level.stages.begin(), level.stages.end(),
                     [](const StageData& a, const StageData& b) { return a.section < b.section; });
    root.reportFaults(TABLE_NAME);
    if (level.stages.empty()) report(TABLE_NAME, "no usable stage; no section can be placed");
    return level;
}

std::vector<LevelMultiplierData> LevelDataReader::readSchedule(const DataReader& levels, std::string_view key) {
    // Built afresh on the same value, so that the faults of one schedule do not empty the other.
    const DataReader schedule(levels.value(), std::string(TABLE_NAME));
    std::vector<LevelMultiplierData> points;
    for (const DataReader& point : schedule.items(key))
        points.push_back({point.real("timestamp"), point.real("multiplier")});
    // One faulty point drops the whole schedule. LevelManager::updateSchedules then returns early,
    // so losing either schedule holds both multipliers at 1.
    if (!schedule.reportFaults(fmt::format("{} levels.{} (schedule left out)", TABLE_NAME, key))) return {};
    // The level manager looks only forward from its present point, which needs ascending times.
    std::stable_sort(points.begin(), points.end(), [](const LevelMultiplierData& a, const LevelMultiplierData& b) {
        return a.timestamp < b.timestamp;
    });
    return points;
}

StageData LevelDataReader::readStage(const DataReader& stage) {
    StageData data;
    data.section = stage.integer("section");
    data.modeProbabilities = readDistribution(stage.items("mode-probabilities"));
    // The position in this list is the section type: LevelManager::quantityOf uses the type as the
    // index, so the order of the items matters.
    for (const DataReader& quantity : stage.items("mode-section-quantities"))
        data.modeSectionQuantities.push_back({quantity.integer("min"), quantity.integer("max")});
    for (const DataReader& builds : stage.items("mode-section-probabilities"))
        data.modeSectionProbabilities.push_back(readDistribution(builds.items()));
    data.coinsGap = stage.integer("coins-gap");
    data.coinsSets = stage.integer("coins-sets");
    data.gemClustersGap = stage.integer("gem-clusters-gap");
    data.gemClustersQuantity = stage.integer("gem-clusters-quantity");
    data.gemClustersItems = stage.integer("gem-clusters-items");
    data.gemClustersProbabilities = readDistribution(stage.items("gem-clusters-probabilities"));
    data.goldfishGap = stage.integer("goldfish-gap");
    data.goldfishQuantity = stage.integer("goldfish-quantity");
    data.parrotsGap = stage.integer("parrots-gap");
    data.parrotsQuantity = stage.integer("parrots-quantity");
    data.powerUpsGap = stage.integer("power-ups-gap");
    data.powerUpsProbabilities = readDistribution(stage.items("power-ups-probabilities"));
    data.hazardsGap = stage.integer("hazards-gap");
    data.hazardsQuantity = stage.integer("hazards-quantity");
    return data;
}

std::vector<WeightedObject<int>> LevelDataReader::readDistribution(const std::vector<DataReader>& items) {
    std::vector<WeightedObject<int>> list;
    list.reserve(items.size());
    for (const DataReader& item : items) list.push_back({item.integer("value"), item.real("weight")});
    // Comes after the last entry is in, since each share depends on the sum of all the weights.
    Util::normalizeDistribution(list);
    return list;
}

}   // namespace tidewhistle
