#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/level/LevelMultiplierData.h"
#include "tidewhistle/level/StageData.h"
#include "tidewhistle/level/StageSectionFactory.h"

#include <array>
#include <optional>
#include <vector>

namespace tidewhistle {

class StageSection;
class Time;
class Token;

// Sequences the endless course: keeps a short queue of placed sections ahead of the player, draws each new
// section's type and content from the stage tables, and announces every token the player meets.
class LevelManager final : public platform::scene::EventDispatcher, public platform::runtime::Singleton<LevelManager> {
public:
    explicit LevelManager(Lock);   // takes the run's two gameplay clocks, which must exist by then

    void init();    // once, after the section factory: the level data, then a cleared course
    void clear();   // every queued section disposed, the sequencing back at the first stage

    // Before a run's first build: the running number of its first section and the world position of its corner.
    void setupStart(int section, double x, double y);
    void build(int extra = 0);   // places sections until 3 + extra are queued
    void addSection();
    // One fixed sub-step, after the gameplay clocks: the schedules, then the sections against the camera's view.
    void update();

    StageSection* getSection(int index) const { return _sections[static_cast<std::size_t>(index)]; }
    const std::vector<StageSection*>& sections() const { return _sections; }   // oldest first
    // The queued section after `section`; without one the last queued, one more placed if needed (none only for a
    // course without stages).
    StageSection* getNextSection(const StageSection* section);

    void tokenCollided(Token* token);   // announces the token, then plays one of its sounds

    double speedMultiplier() const { return _speedMultiplier; }
    double zoomMultiplier() const { return _zoomMultiplier; }

    static constexpr int ROPE_LENGTH = 600;   // anchor to end of every rope
    // Extra room between two sections where the course changes between families, in world units.
    static constexpr int SECTION_TRANSITION_SWING_FLY_GAP_X = 0;
    static constexpr int SECTION_TRANSITION_SWING_RUN_GAP_X = 0;
    static constexpr int SECTION_TRANSITION_FLY_SWING_GAP_X = 1700;
    static constexpr int SECTION_TRANSITION_FLY_RUN_GAP_X = 1700;
    static constexpr int SECTION_TRANSITION_RUN_SWING_GAP_X = 700;
    static constexpr int SECTION_TRANSITION_RUN_FLY_GAP_X = 1700;

    // The gap before a section of type `next` placed after one of type `before`.
    static int switchGap(int next, int before);

private:
    static constexpr int SECTIONS_BUFFER = 3;

    // One kind of content: its counter here, its gap in a stage and its flag for the factory. The kinds stand in
    // the order a placement takes them: coins, gem clusters, goldfish, parrots, power-ups, hazards.
    struct ContentKind {
        int LevelManager::*nextSection;
        int StageData::*gap;
        bool StageSectionFactory::Content::*flag;
    };
    static const std::array<ContentKind, 6> CONTENT_KINDS;

    const StageData& stage() const { return _stages[static_cast<std::size_t>(_stageIndex)]; }
    void updateSchedules();
    void cullSections();
    void advanceStage(int placed);
    void switchType(int placed);
    StageSectionFactory::Content drawContent(int placed);
    int drawQuantity(int type) const;
    // The stage's bounds for the type, none where the stage lists none for it.
    static std::optional<SectionQuantity> quantityOf(const StageData& stage, int type);
    bool isCandidate(const WeightedObject<int>& mode) const;
    static int familyOf(int type);

    StageSectionFactory* _factory;
    Time* _gameplayTime;
    Time* _gameplayTimeScaled;

    std::vector<LevelMultiplierData> _speedMultipliers;
    std::vector<LevelMultiplierData> _zoomMultipliers;
    int _multiplierIndex = 0;
    double _speedMultiplier = 1;
    double _zoomMultiplier = 1;
    std::vector<StageData> _stages;
    int _stageIndex = -1;
    std::vector<StageSection*> _sections;
    int _sectionsPlaced = 0;
    int _headSectionType = 0;
    int _nextTypeSwitchSection = 0;
    int _nextCoinsSection = 0;
    int _nextGemClustersSection = 0;
    int _nextGoldfishSection = 0;
    int _nextParrotsSection = 0;
    int _nextPowerUpSection = 0;
    int _nextHazardSection = 0;
    double _startSectionX = 0;
    double _startSectionY = 0;
    std::vector<WeightedObject<int>> _modeShuffle;   // the candidate types of a switch, one list reused
};

}   // namespace tidewhistle
