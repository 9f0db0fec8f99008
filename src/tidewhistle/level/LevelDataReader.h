#pragma once
#include "tidewhistle/level/LevelMultiplierData.h"
#include "tidewhistle/level/StageData.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

// Reads the level data "dat08": the speed and zoom schedules and the stages of the course, each list sorted by its
// key and every probability list normalised. The level manager reads it once at start-up.
class LevelDataReader final {
public:
    using Data = nlohmann::ordered_json;

    struct LevelData {
        std::vector<LevelMultiplierData> speedMultipliers;   // ascending timestamp
        std::vector<LevelMultiplierData> zoomMultipliers;
        std::vector<StageData> stages;   // ascending section
    };

    LevelDataReader() = delete;

    // "dat08" of the data library; empty lists when the entry is missing or unreadable.
    static LevelData load();
    // The decoded data. A stage with a fault is reported and left out; a schedule with a fault is reported and
    // left empty, which holds the multipliers at 1. A course without stages is reported.
    static LevelData read(const Data& data);

    static constexpr std::string_view TABLE_NAME = "dat08";

private:
    static std::vector<LevelMultiplierData> readSchedule(const platform::codec::DataReader& levels,
                                                         std::string_view key);
    static StageData readStage(const platform::codec::DataReader& stage);
    static std::vector<WeightedObject<int>> readDistribution(const std::vector<platform::codec::DataReader>& items);
};

}   // namespace tidewhistle
