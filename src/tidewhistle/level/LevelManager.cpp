/*
 * Decides what comes next on the course and keeps the queue of placed sections. build calls
 * addSection until the queue is long enough; each placement raises the running number, may move
 * one stage on, may switch the type, draws the content and sets the new section behind the last.
 * The counters for the next switch and for each kind of content are compared with that running
 * number. update moves the multipliers along and drops sections the camera has left. clear resets
 * the running number, so it must come before setupStart, and setupStart before the first build.
 */
#include "tidewhistle/level/LevelManager.h"

#include "ostrane/UniformRandom.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/ext/AnalyticsExt.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelDataReader.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/util/Util.h"

#include <algorithm>

namespace tidewhistle {

using Content = StageSectionFactory::Content;

// Each row ties a counter to the gap and the flag of the same kind, so that clear, advanceStage
// and drawContent can handle all kinds in one loop.
const std::array<LevelManager::ContentKind, 6> LevelManager::CONTENT_KINDS{{
    {&LevelManager::_nextCoinsSection, &StageData::coinsGap, &Content::coins},
    {&LevelManager::_nextGemClustersSection, &StageData::gemClustersGap, &Content::gemClusters},
    {&LevelManager::_nextGoldfishSection, &StageData::goldfishGap, &Content::goldfish},
    {&LevelManager::_nextParrotsSection, &StageData::parrotsGap, &Content::parrots},
    {&LevelManager::_nextPowerUpSection, &StageData::powerUpsGap, &Content::powerUps},
    {&LevelManager::_nextHazardSection, &StageData::hazardsGap, &Content::hazards},
}};

LevelManager::LevelManager(Lock)
    : _factory(&StageSectionFactory::instance()), _gameplayTime(&GameplayManager::instance().time()),
      _gameplayTimeScaled(&GameplayManager::instance().timeScaled()) {
    _sections.reserve(SECTIONS_BUFFER + 2);
}

void LevelManager::init() {
    ManagerTrace::note("LevelManager", ManagerTrace::INIT);
    _modeShuffle.reserve(Constants::SECTION_TYPE_RUN_CHASED + 1);
    LevelDataReader::LevelData level = LevelDataReader::load();
    _speedMultipliers = std::move(level.speedMultipliers);
    _zoomMultipliers = std::move(level.zoomMultipliers);
    _stages = std::move(level.stages);
    // Must follow the loading, because it draws the first switch and the first counters from the
    // first stage.
    clear();
}

void LevelManager::clear() {
    while (!_sections.empty()) {
        StageSection* section = _sections.back();
        // Taken off the queue before it is disposed of, so that the queue does not hold a disposed
        // section meanwhile.
        _sections.pop_back();
        _factory->disposeSection(section);
    }
    _stageIndex = -1;
    _multiplierIndex = 0;
    _speedMultiplier = 1;
    _zoomMultiplier = 1;
    _sectionsPlaced = 0;
    _headSectionType = Constants::SECTION_TYPE_SWING;
    if (_stages.empty()) return;
    const StageData& first = _stages.front();
    const SectionQuantity swing = quantityOf(first, Constants::SECTION_TYPE_SWING).value_or(SectionQuantity{});
    // In a run from section 1, a draw of 3 keeps sections 1 to 3 as swing and lets the fourth
    // switch, while the stage stays the same. This holds only if setupStart has picked a stage;
    // entering one from none in advanceStage overwrites the counter.
    _nextTypeSwitchSection = Game::prng().getIntBetween(swing.min, swing.max);
    for (const ContentKind& kind : CONTENT_KINDS) this->*kind.nextSection = first.*kind.gap;
}

void LevelManager::setupStart(int section, double x, double y) {
    _startSectionX = x;
    _startSectionY = y;
    // One less than the first number, since addSection counts up before it places: a start at 1
    // stores 0, and the first section becomes number 1.
    _sectionsPlaced = section - 1;
    const auto found = std::find_if(_stages.begin(), _stages.end(),
                                    [this](const StageData& stage) { return stage.section >= _sectionsPlaced; });
    // If every stage lies below that count, the index stays at the -1 set by clear, and
    // advanceStage works up from the first stage, one per placement.
    if (found != _stages.end()) _stageIndex = static_cast<int>(found - _stages.begin());
}

void LevelManager::build(int extra) {
    // Counts the calls instead of asking the queue again, so the loop ends even when addSection
    // places nothing for want of stages.
    for (auto queued = static_cast<int>(_sections.size()); queued < SECTIONS_BUFFER + extra; ++queued) addSection();
}

void LevelManager::addSection() {
    if (_stages.empty()) return;
    const int placed = ++_sectionsPlaced;
    advanceStage(placed);
    // Kept because switchType overwrites the head type, while the gap below depends on both the
    // old and the new one.
    const int before = _headSectionType;
    const bool switched = placed > _nextTypeSwitchSection;
    if (switched) switchType(placed);
    const StageSectionFactory::Content content = drawContent(placed);

    // The start corner is used whenever the queue is empty; otherwise the section joins the right
    // end of the last one, at its height.
    double x = _startSectionX;
    double y = _startSectionY;
    const StageSection* last = _sections.empty() ? nullptr : _sections.back();
    if (last) {
        // From fly to swing, behind a section at x 1000 that is 800 wide, the new one stands at
        // 1000 + 800 + 1700 = 3500.
        x = last->position().x + last->width() + (switched ? switchGap(_headSectionType, before) : 0);
        y = last->position().y;
    }
    StageSection* section = _factory->createSection(_headSectionType, stage(), x, y, last, content);
    section->setId(placed);
    _sections.push_back(section);
    GameplayManager& gameplay = GameplayManager::instance();
    section->addToContainer(gameplay.actionContainer(), gameplay.levelBackgroundContainer());
    gameplay.distributeLayers();
}

// One stage at most per placement, however far the placement has passed; a new stage forces a type switch in
// this same placement whenever the placement exceeds its index, and can only bring content sooner.
void LevelManager::advanceStage(int placed) {
    const int last = static_cast<int>(_stages.size()) - 1;
    int next = _stageIndex;
    if (_stageIndex < last && placed >= _stages[static_cast<std::size_t>(_stageIndex) + 1].section)
        next = _stageIndex + 1;
    else if (_stageIndex >= last)
        next = last;
    next = std::max(next, 0);   // a course built without its start still begins at the first stage
    if (next == _stageIndex) return;
    const bool fromNone = _stageIndex < 0;
    _stageIndex = next;
    // Entering the stage of index 2 at section 20 sets the counter to 2, and 20 > 2 makes
    // addSection switch at once.
    _nextTypeSwitchSection = next;
    const StageData& now = stage();
    for (const ContentKind& kind : CONTENT_KINDS) {
        int& counter = this->*kind.nextSection;
        const int gap = now.*kind.gap;
        // At section 20 with a gap of 5, a counter of 30 comes forward to 25 and one of 22 stays.
        // From no stage, the gap itself is the section number, as in clear.
        counter = fromNone ? gap : std::min(counter, placed + gap);
    }
}

// Gathers the candidates of the stage, draws one by weight and sets how long it lasts. Without a
// candidate the present type stays and only a new length is drawn.
void LevelManager::switchType(int placed) {
    _modeShuffle.clear();
    const std::vector<WeightedObject<int>>& modes = stage().modeProbabilities;
    for (auto mode = modes.rbegin(); mode != modes.rend(); ++mode)
        if (isCandidate(*mode)) _modeShuffle.push_back(*mode);
    if (!_modeShuffle.empty())
        _headSectionType = Util::getRandValueFromDistribution(_modeShuffle, Game::prng()).value_or(0);
    // A switch at section 12 with a draw of 3 gives 15: sections 12 to 15 keep the type and 16 is
    // the next to switch, unless a new stage forces it sooner.
    _nextTypeSwitchSection = placed + drawQuantity(_headSectionType);
}

// A type other than the current one, with weight and with sections to keep; the run family only once the run
// mode is unlocked, unless the queue is empty (the first section of a run may be a run).
bool LevelManager::isCandidate(const WeightedObject<int>& mode) const {
    const bool runLocked = familyOf(mode.value) == Constants::SECTION_TYPE_RUN && !_sections.empty() &&
                           !GameplayManager::instance().modeRunUnlocked();
    const std::optional<SectionQuantity> quantity = quantityOf(stage(), mode.value);
    const bool keeps = quantity && quantity->min > 0 && quantity->max > 0;
    return !runLocked && mode.value != _headSectionType && mode.weight != 0 && keeps;
}

int LevelManager::drawQuantity(int type) const {
    const std::optional<SectionQuantity> quantity = quantityOf(stage(), type);
    // Without bounds the length is 0, so the very next section tries to switch again.
    return quantity ? Game::prng().getIntBetween(quantity->min, quantity->max) : 0;
}

std::optional<SectionQuantity> LevelManager::quantityOf(const StageData& stage, int type) {
    const std::vector<SectionQuantity>& quantities = stage.modeSectionQuantities;
    // The type is the index: a list of three covers types 0 to 2, and any other type has no
    // bounds.
    if (type < 0 || static_cast<std::size_t>(type) >= quantities.size()) return std::nullopt;
    return quantities[static_cast<std::size_t>(type)];
}

// Each kind is judged by itself, so one section can carry several. A kind due at section 10 with a
// gap of 4 moves its counter to 14, and 11 to 13 go without it unless a new stage brings it
// forward. A gap of 0 puts the kind in every section.
StageSectionFactory::Content LevelManager::drawContent(int placed) {
    const StageData& now = stage();
    StageSectionFactory::Content content;
    for (const ContentKind& kind : CONTENT_KINDS) {
        int& nextSection = this->*kind.nextSection;
        if (placed < nextSection) continue;
        content.*kind.flag = true;
        nextSection = placed + now.*kind.gap;
    }
    return content;
}

// A chased type counts as its plain one, both for the gaps and for the lock on the run mode.
int LevelManager::familyOf(int type) {
    if (type == Constants::SECTION_TYPE_FLY_CHASED) return Constants::SECTION_TYPE_FLY;
    if (type == Constants::SECTION_TYPE_RUN_CHASED) return Constants::SECTION_TYPE_RUN;
    return type;
}

int LevelManager::switchGap(int next, int before) {
    const int to = familyOf(next);
    const int from = familyOf(before);
    // Covers a change between a type and its chased form, which needs no extra room.
    if (to == from) return 0;
    if (to == Constants::SECTION_TYPE_SWING)
        return from == Constants::SECTION_TYPE_FLY ? SECTION_TRANSITION_FLY_SWING_GAP_X
                                                   : SECTION_TRANSITION_RUN_SWING_GAP_X;
    if (to == Constants::SECTION_TYPE_FLY)
        return from == Constants::SECTION_TYPE_SWING ? SECTION_TRANSITION_SWING_FLY_GAP_X
                                                     : SECTION_TRANSITION_RUN_FLY_GAP_X;
    return from == Constants::SECTION_TYPE_SWING ? SECTION_TRANSITION_SWING_RUN_GAP_X
                                                 : SECTION_TRANSITION_FLY_RUN_GAP_X;
}

void LevelManager::update() {
    updateSchedules();
    cullSections();
}

// The multipliers on the line between the schedule points around the gameplay time: the first segment's line
// extended before its start, the last point held after it.
void LevelManager::updateSchedules() {
    const int count = static_cast<int>(_speedMultipliers.size());
    // Both lists are read at the same index, so zoom needs at least as many points as speed. A
    // speed schedule of one point also stops here, leaving both multipliers at 1.
    if (_multiplierIndex >= count - 1 || _zoomMultipliers.size() < _speedMultipliers.size()) return;
    const double t = _gameplayTime->time();
    // The times of the speed points choose the segment for zoom as well. The search starts past
    // the present point, so the index does not go back until clear.
    const auto after = std::find_if(_speedMultipliers.begin() + _multiplierIndex + 1, _speedMultipliers.end(),
                                    [t](const LevelMultiplierData& point) { return point.timestamp > t; });
    if (after == _speedMultipliers.end()) {
        // At this index later calls return at the top, which holds the last values.
        _multiplierIndex = count - 1;
        _speedMultiplier = _speedMultipliers.back().multiplier;
        _zoomMultiplier = _zoomMultipliers[static_cast<std::size_t>(count - 1)].multiplier;
        return;
    }
    _multiplierIndex = static_cast<int>(after - _speedMultipliers.begin()) - 1;
    const auto between = [t](const LevelMultiplierData& from, const LevelMultiplierData& to) {
        // From 1 at 10 seconds to 2 at 30 seconds, a time of 15 gives 1 + 1 * 5 / 20 = 1.25.
        return from.multiplier +
               (to.multiplier - from.multiplier) * (t - from.timestamp) / (to.timestamp - from.timestamp);
    };
    const auto i = static_cast<std::size_t>(_multiplierIndex);
    _speedMultiplier = between(_speedMultipliers[i], _speedMultipliers[i + 1]);
    _zoomMultiplier = between(_zoomMultipliers[i], _zoomMultipliers[i + 1]);
}

// Sections the camera sees are switched on, then updated from the next step on; one that was seen and has left
// the view is disposed of. One never seen stays queued.
void LevelManager::cullSections() {
    const platform::scene::Rectangle& view = GameplayManager::instance().camera().rect();
    for (std::size_t i = 0; i < _sections.size();) {
        StageSection* section = _sections[i];
        if (section->boundingBox().intersects(view)) {
            if (section->enabled())
                section->update(_gameplayTimeScaled->time(), _gameplayTimeScaled->deltaTime());
            else
                section->setEnabled(true);
        } else if (section->enabled()) {
            section->setEnabled(false);
            _sections.erase(_sections.begin() + static_cast<std::ptrdiff_t>(i));
            _factory->disposeSection(section);
            // The section after the erased one has moved into place i, so i must not advance or
            // that section would miss this step.
            continue;
        }
        ++i;
    }
}

StageSection* LevelManager::getNextSection(const StageSection* section) {
    const auto found = std::find(_sections.begin(), _sections.end(), section);
    if (found != _sections.end() && found + 1 != _sections.end()) return *(found + 1);
    AnalyticsExt::logEvent(Constants::FLURRY_EVENT_INCIDENT_C);
    // With three sections queued this places a fourth, which is then the one returned.
    build(1);
    return _sections.empty() ? nullptr : _sections.back();
}

void LevelManager::tokenCollided(Token* token) {
    dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, token);
    const std::span<const int> sounds = token->sounds();
    if (sounds.empty()) return;
    const auto pick = static_cast<std::size_t>(ostrane::UniformRandom::instance().getNumber() * sounds.size());
    // Of three sounds, a number of 0.5 gives 1.5, cut to index 1. The limit keeps the index inside
    // the list should the product reach its size.
    GameplayManager::instance().playSound(sounds[std::min(pick, sounds.size() - 1)], 1);
}

}   // namespace tidewhistle
