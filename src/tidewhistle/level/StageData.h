#pragma once
#include "tidewhistle/util/WeightedObject.h"

#include <vector>

namespace tidewhistle {

// The bounds of how many further sections a section type keeps once it is drawn.
struct SectionQuantity {
    int min = 0;
    int max = 0;
};

// One stage of the course from the level data "dat08": from which placed section on it applies, how it draws
// section types and builds, and how often and how much of each kind of content its sections carry.
struct StageData {
    int section = 0;
    std::vector<WeightedObject<int>> modeProbabilities;                       // section types, normalised
    std::vector<SectionQuantity> modeSectionQuantities;                       // by section type
    std::vector<std::vector<WeightedObject<int>>> modeSectionProbabilities;   // by section type: build indexes
    int coinsGap = 0;
    int coinsSets = 0;
    int gemClustersGap = 0;
    int gemClustersQuantity = 0;
    int gemClustersItems = 0;
    std::vector<WeightedObject<int>> gemClustersProbabilities;   // token ids
    int goldfishGap = 0;
    int goldfishQuantity = 0;
    int parrotsGap = 0;
    int parrotsQuantity = 0;
    int powerUpsGap = 0;
    std::vector<WeightedObject<int>> powerUpsProbabilities;   // token ids
    int hazardsGap = 0;
    int hazardsQuantity = 0;
};

}   // namespace tidewhistle
