/*
 * Builds the sections of the course out of pooled parts and takes them apart again. load prepares
 * the pools, textures and builds that everything else draws on, so it has to run before the first
 * section is made. createSection draws a build, places its ropes and lets the add methods put
 * tokens into a shared helper list, which createTokenGroups then empties into groups by column.
 * The dispose methods undo this from the section down to the single token, handing each part back
 * to its pool.
 */
#include "tidewhistle/level/StageSectionFactory.h"

#include "ostrane/UniformRandom.h"
#include "platform/codec/Report.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/MovieClip.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/ext/AnalyticsExt.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/BackgroundLayerFactory.h"
#include "tidewhistle/level/RopeFactory.h"
#include "tidewhistle/level/RopeReach.h"
#include "tidewhistle/level/StageData.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/tokens/Goldfish.h"
#include "tidewhistle/tokens/TokenFactory.h"
#include "tidewhistle/util/Util.h"

#include <algorithm>
#include <cmath>

namespace tidewhistle {

using platform::scene::Point;

namespace {

constexpr std::size_t HELPER_CAPACITY = 512;   // tokens of one section, more than any build holds

// Guards the lookups by type, build and token id; a negative index fails before the cast could
// turn it into a huge unsigned one.
template <class List>
bool holds(const List& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}   // namespace

StageSectionFactory::StageSectionFactory(Lock) {
    TokenFactory::instance();
    RopeFactory::instance();
    BackgroundLayerFactory::instance();
}

void StageSectionFactory::init() {
    ManagerTrace::note("StageSectionFactory", ManagerTrace::INIT);
    load(TokenDefinitionReader::load(), SectionCatalogueReader::load(),
         [](std::string_view name) { return GameAtlases::texture(Constants::ATLAS_2, name); });
}

// Takes its three sources as arguments, so the pools can be filled from other data than init's.
// The definitions and builds are moved into members before the pools are made, because the pools
// are given pointers into them.
void StageSectionFactory::load(TokenDefinitionReader::Definitions tokens, SectionCatalogueReader::Catalogue builds,
                               const TextureLookup& textures) {
    _tokenGroupPool.emplace(
        ostrane::ObjectPool<TokenGroup>::createClassPool(TOKEN_GROUP_POOL_SIZE, TOKEN_GROUP_POOL_SIZE));
    _stageSectionPool.emplace(ostrane::ObjectPool<StageSection>::createClassPool(SECTION_POOL_SIZE, SECTION_POOL_SIZE));
    _ropePool.emplace(
        ostrane::ObjectPool<Rope>::createFactoryPool(RopeFactory::instance(), ROPE_POOL_SIZE, ROPE_POOL_SIZE));
    _sectionGlitterStock.reset();

    _tokens = std::move(tokens);
    _tokenPools.clear();
    _powerUpShaker.clear();
    // A token id is the index of its pool, so a gap in the definitions still gets an entry, left
    // empty. Skipping it would shift every later id onto the wrong pool.
    for (const std::optional<TokenDefinition>& definition : _tokens) {
        _tokenPools.emplace_back();
        if (!definition) continue;
        // Points into _tokens, which must therefore keep its elements in place as long as this
        // pool is in use.
        const TokenDefinition* made = &*definition;
        _tokenPools.back().emplace(ostrane::ObjectPool<Token>::createFactoryPool(
            TokenFactory::instance(), definition->poolSize, definition->poolSize, made));
        if (definition->targetType == Constants::TOKEN_TYPE_POWER_UP)
            _powerUpShaker.add(definition->id, TokenFactory::targetIdOf(definition->targetId));
    }

    _sectionBuilds = std::move(builds);
    // A texture shared by several builds is looked up once, and a name already in the map keeps
    // its texture.
    for (const std::vector<SectionBuildData>& type : _sectionBuilds)
        for (const SectionBuildData& build : type)
            for (const BackgroundEntry& entry : build.background)
                if (!_sectionBackgroundTextures.contains(entry.texture))
                    _sectionBackgroundTextures.emplace(entry.texture, textures(entry.texture));
    const BackgroundLayer::Textures* shared = &_sectionBackgroundTextures;
    for (std::size_t type = 0; type < _sectionBuilds.size(); ++type) {
        _sectionBackgroundsPool[type].clear();
        // One pool per build, in the order of the builds, so that a build id finds its pool. The
        // pool gets the address of the build's background list, and sections later point at its
        // ground and death zones, so the build lists must not grow or move after this.
        for (const SectionBuildData& build : _sectionBuilds[type])
            _sectionBackgroundsPool[type].push_back(ostrane::ObjectPool<BackgroundLayer>::createFactoryPool(
                BackgroundLayerFactory::instance(), BACKGROUND_LAYER_POOL_SIZE, BACKGROUND_LAYER_POOL_SIZE, shared,
                static_cast<const std::vector<BackgroundEntry>*>(&build.background)));
    }
    _helperTokens.reserve(HELPER_CAPACITY);
    _helperTokenGroups.reserve(HELPER_CAPACITY);
}

// ---- Assembly ---------------------------------------------------------------------------------------------------

StageSection* StageSectionFactory::createSection(int type, const StageData& stage, double x, double y,
                                                 const StageSection* previous, const Content& content) {
    // The glitter stock starts afresh with each section, before the first token is made.
    _sectionGlitterStock.reset();
    StageSection* section = _stageSectionPool->getObject();
    // The reset comes before the setters, as it puts type, build id, size and position back to
    // their defaults. The section stays disabled on return; it follows the player only once the
    // caller enables it.
    section->reset();
    section->setType(type);
    section->setEnabled(false);
    SectionBuildData& build = drawBuild(type, stage);
    // disposeSection needs the type and this id to find the pool the layer came from.
    section->setBuildId(build.id);
    ostrane::ObjectPool<BackgroundLayer>* layers = backgroundLayerPool(type, build.id);
    // The layer is set before the position, because setPosition moves the layer along with the
    // section. Ropes and tokens follow after that, since they are placed relative to the section's
    // corner.
    section->setBackgroundLayer(layers ? layers->getObject() : nullptr);
    section->setPosition(x, y);
    section->setWidth(build.width);
    section->setHeight(build.height);
    addRopes(*section, build, previous);
    section->setGround(build.ground);
    section->setDeathZones(build.deathZones);
    addTokens(build, stage, *section, content);
    createTokenGroups(*section);
    // The box takes in the ropes' boxes, so it is computed after they are added. The event comes
    // last, so that listeners get a finished section.
    section->computeBoundingBox();
    dispatchEventWith(Constants::EVENT_STAGE_SECTION_CREATED, section);
    return section;
}

// A draw without a value takes build 0, as does an index that names no build; a type without builds gives an
// empty section (the catalogue's reader has said so).
SectionBuildData& StageSectionFactory::drawBuild(int type, const StageData& stage) {
    // The result is not const because the add methods shuffle the build's candidate lists in
    // place. With three builds, a drawn 5 is logged and gives build 0; with no value drawn, only
    // the failed draw is logged, as index 0 exists.
    std::optional<int> drawn;
    if (holds(stage.modeSectionProbabilities, type))
        drawn =
            Util::getRandValueFromDistribution(stage.modeSectionProbabilities[static_cast<std::size_t>(type)], prng());
    if (!drawn) AnalyticsExt::logEvent(Constants::FLURRY_EVENT_INCIDENT_E, {{"sectionType", type}});
    const int index = drawn.value_or(0);
    std::vector<SectionBuildData>* builds =
        holds(_sectionBuilds, type) ? &_sectionBuilds[static_cast<std::size_t>(type)] : nullptr;
    const bool named = builds && holds(*builds, index);
    if (!named) AnalyticsExt::logEvent(Constants::FLURRY_EVENT_INCIDENT_D, {{"sectionType", type}, {"buildId", index}});
    // Also keeps the next line from indexing an empty list, where even build 0 does not exist.
    if (!builds || builds->empty()) return _noBuild;
    return (*builds)[named ? static_cast<std::size_t>(index) : 0];
}

// Each rope is released from the one before it, the last of the previous section first, at the least angle at
// which that rope's end moves straight at this rope's leftmost grab point; 0 without a rope before, or when the
// grab point lies within the rope's reach, where no such angle exists.
void StageSectionFactory::addRopes(StageSection& section, const SectionBuildData& build, const StageSection* previous) {
    // Ropes are held left to right, so the back one is the nearest to the new section. A section
    // drops ropes that have left the view, so this is the last one it still holds, if there is
    // one.
    const Rope* before = previous && !previous->ropes().empty() ? previous->ropes().back() : nullptr;
    const Point& corner = section.position();
    for (std::size_t i = 0; i < build.ropes.size(); ++i) {
        Rope* rope = _ropePool->getObject();
        rope->setId(static_cast<int>(i));
        rope->reset();
        // The position is set before the release angle is worked out, as that reads this rope's
        // leftmost grab point.
        rope->setPosition(corner.x + build.ropes[i].x, corner.y + build.ropes[i].y);
        rope->setMinValidReleaseAngle(
            before ? RopeReach::releaseAngle(before->position(), rope->leftmostGrabPoint(), before->lengthToGrabPoint())
                         .value_or(0)
                   : 0);
        section.addRope(rope);
        before = rope;
    }
}

// The order of the kinds is part of the result: each call takes its random draws and its tokens'
// turn at the glitter stock in sequence, so swapping two of them changes the course a given seed
// produces.
void StageSectionFactory::addTokens(SectionBuildData& build, const StageData& stage, const StageSection& section,
                                    const Content& content) {
    const Point& corner = section.position();
    if (content.coins) addCoins(build, stage.coinsSets, corner);
    if (content.gemClusters) addGemClusters(build, stage, corner);
    if (content.goldfish)
        addAtCandidates(build.goldfish, stage.goldfishQuantity, Constants::TOKEN_COIN_GOLDFISH, corner,
                        Constants::EVENT_GOLDFISH_CREATED);
    if (content.parrots)
        addAtCandidates(build.parrots, stage.parrotsQuantity, Constants::TOKEN_COIN_PARROT, corner, {});
    if (content.powerUps) addPowerUp(build, stage, corner);
    if (content.hazards) addHazards(build, stage.hazardsQuantity, corner);
}

// `sets` rows TOKEN_SLOT_HEIGHT apart, centred on every slot of every coin path.
void StageSectionFactory::addCoins(const SectionBuildData& build, int sets, const Point& corner) {
    // Offset of the top row from the slot. One set lies on the slot itself; three sets lie one
    // slot height above it, on it and one below. With no sets the row loop does not run.
    const double top = -TOKEN_SLOT_HEIGHT / 2 * (sets - 1);
    for (const std::vector<Point>& path : build.coins)
        for (const Point& slot : path)
            for (int row = 0; row < sets; ++row)
                createToken(Constants::TOKEN_COIN_GOLD, corner.x + slot.x,
                            corner.y + slot.y + top + TOKEN_SLOT_HEIGHT * row);
}

void StageSectionFactory::addGemClusters(SectionBuildData& build, const StageData& stage, const Point& corner) {
    // The check on the item count also protects addCluster, which divides by it.
    if (build.gemClusters.empty() || stage.gemClustersItems <= 0) return;
    for (const Point& centre : shuffledFirst(build.gemClusters, stage.gemClustersQuantity))
        addCluster({corner.x + centre.x, corner.y + centre.y}, stage.gemClustersItems, stage);
}

// One kind for the whole cluster, its items round a circle from the right of the centre, clockwise on the
// screen; each turned along the circle, but pearls, which stay upright.
void StageSectionFactory::addCluster(const Point& centre, int items, const StageData& stage) {
    // Drawn once, outside the loop, so that the items match; a draw without a value falls back to
    // token 0.
    const int kind = Util::getRandValueFromDistribution(stage.gemClustersProbabilities, prng()).value_or(0);
    const bool upright = kind == Constants::TOKEN_COIN_WHITE_PEARL || kind == Constants::TOKEN_COIN_BLACK_PEARL;
    // The circle widens with the number of items, which gives a larger cluster more room along its
    // edge.
    const double radius = GEM_CLUSTER_RADIUS + GEM_CLUSTER_RADIUS_PER_ITEM * items;
    const double step = PI_2 / items;
    for (int j = 0; j < items; ++j) {
        Token* token =
            createToken(kind, centre.x + radius * std::cos(j * step), centre.y + radius * std::sin(j * step));
        // Item 0 has angle 0 and stays unturned. The token is null when its kind has no pool, and
        // the cluster then stays empty.
        if (token && !upright) token->setRotation(j * step);
    }
}

void StageSectionFactory::addAtCandidates(std::vector<Point>& candidates, int quantity, int tokenId,
                                          const Point& corner, std::string_view event) {
    if (candidates.empty()) return;
    // A quantity above the number of candidates fills each of them once.
    for (const Point& at : shuffledFirst(candidates, quantity)) {
        Token* token = createToken(tokenId, corner.x + at.x, corner.y + at.y);
        // An empty event name means no announcement, as for the parrots. Listeners get a token
        // that is already placed but not yet in a group or a section.
        if (token && !event.empty()) dispatchEventWith(event, token);
    }
}

// One pickup, drawn from the power-up table as the stage weighs it; none when the stage's list names no power-up
// token with a weight.
void StageSectionFactory::addPowerUp(SectionBuildData& build, const StageData& stage, const Point& corner) {
    if (build.powerUps.empty() || stage.powerUpsProbabilities.empty()) return;
    const PowerUpManager& powerUps = PowerUpManager::instance();
    // The shaker weighs by the stage's list together with the quantity of each power-up from the
    // manager; an id the manager does not know counts as quantity 0.
    _powerUpShaker.weigh(stage.powerUpsProbabilities, [&powerUps](int id) {
        const PowerUp* powerUp = powerUps.getPowerUp(id);
        return powerUp ? powerUp->consumableQuantity() : 0;
    });
    const std::optional<int> tokenId = _powerUpShaker.draw(prng());
    if (!tokenId) return;
    // front is valid here: the list was found not empty above, and a quantity of 1 then yields one
    // point.
    const Point& at = shuffledFirst(build.powerUps, 1).front();
    if (Token* token = createToken(*tokenId, corner.x + at.x, corner.y + at.y))
        dispatchEventWith(Constants::EVENT_STAGE_SECTION_POWER_UP_CREATED, token);
}

void StageSectionFactory::addHazards(SectionBuildData& build, int quantity, const Point& corner) {
    if (build.hazards.empty()) return;
    // Each slot brings its own token id, so shuffling moves place and hazard together and never
    // pairs a hazard with another's spot.
    for (const HazardSlot& slot : shuffledFirst(build.hazards, quantity)) {
        Token* token = createToken(slot.tokenId, corner.x + slot.x, corner.y + slot.y);
        if (!token) continue;
        // createToken has just set the scale to 1, so the saw's scale has to follow it; a clip
        // reused from the pool does not keep it from an earlier use.
        if (token->id() == Constants::TOKEN_HAZARD_SAW_1 && token->graphic()) token->graphic()->setScale(SAW_SCALE);
        dispatchEventWith(Constants::EVENT_STAGE_SECTION_HAZARD_CREATED, token);
    }
}

// Picks at random without repeats: after the shuffle, the first places are the choice. With 5
// candidates, a quantity of 3 gives 3, 9 gives 5 and -1 gives none. The span looks into the
// build's own list, so it holds only until that list is shuffled or changed again.
template <class T>
std::span<T> StageSectionFactory::shuffledFirst(std::vector<T>& candidates, int quantity) {
    ostrane::UniformRandom::instance().shuffle(candidates);
    return std::span<T>(candidates)
        .first(static_cast<std::size_t>(std::clamp(quantity, 0, static_cast<int>(candidates.size()))));
}

Token* StageSectionFactory::createToken(int tokenId, double x, double y) {
    ostrane::ObjectPool<Token>* pool = tokenPool(tokenId);
    if (!pool) {
        // An unknown id may come up in section after section, so it is reported the first time
        // only. Callers must be ready for the null.
        if (std::find(_reportedTokenIds.begin(), _reportedTokenIds.end(), tokenId) == _reportedTokenIds.end()) {
            _reportedTokenIds.push_back(tokenId);
            platform::codec::report(TokenDefinitionReader::TABLE_NAME, "no token {} to place; the course leaves it out",
                                    tokenId);
        }
        return nullptr;
    }
    Token* token = pool->getObject();
    // A pooled token may still carry the state of its last use, so flags, clip and velocity are
    // set back before it is placed.
    token->setEnabled(false);
    token->setDoGlitter(false);
    token->setVisible(true);
    if (platform::scene::MovieClip* clip = token->graphic()) {
        clip->setCurrentFrame(0);
        clip->setScale(1);
        clip->setRotation(0);
    }
    token->setVelocity(0, 0);
    // The glitter flag was cleared above, so whatever it says after this call belongs to this use.
    // The section reads it when the token's group is added.
    _sectionGlitterStock.choose(*token, ostrane::UniformRandom::instance());
    token->setX(x);
    token->setY(y);
    // Tokens wait here until createTokenGroups sorts them into groups at the end of the section's
    // assembly.
    _helperTokens.push_back(token);
    return token;
}

// A goldfish has a group of its own; every other token joins the group of its column of the section.
void StageSectionFactory::createTokenGroups(StageSection& section) {
    const double left = section.position().x;
    while (!_helperTokens.empty()) {
        Token* token = _helperTokens.back();
        _helperTokens.pop_back();
        // The column is the distance from the section's left edge times a factor, cut to a whole
        // number: 2.7 gives column 2. The cast cuts towards zero, so a token slightly left of the
        // edge, at -0.4, still joins column 0.
        TokenGroup* group = dynamic_cast<Goldfish*>(token)
                                ? groupOf(std::nullopt)
                                : groupOf(static_cast<int>((token->x() - left) * _1_TOKEN_GROUP_WIDTH));
        // A disabled group counts as not yet shown; the section enables it when the view first
        // meets its box.
        group->setEnabled(false);
        group->addToken(token);
    }
    // Groups are handed over only when complete, because the section walks their tokens and has
    // the box computed at that moment. Clearing the list afterwards keeps the next section from
    // joining these groups.
    for (const auto& [column, group] : _helperTokenGroups) section.addTokenGroup(group);
    _helperTokenGroups.clear();
}

TokenGroup* StageSectionFactory::groupOf(Column column) {
    // Without a column the search is skipped and a new group is made each time, which keeps
    // goldfish apart even from each other.
    if (column) {
        const auto found = std::find_if(_helperTokenGroups.begin(), _helperTokenGroups.end(),
                                        [column](const auto& entry) { return entry.first == column; });
        if (found != _helperTokenGroups.end()) return found->second;
    }
    return _helperTokenGroups.emplace_back(column, _tokenGroupPool->getObject()).second;
}

// Serves the weighted draws of build, cluster kind and power-up, from the factory's own generator
// if it has one and otherwise from the game's. Shuffles and glitter use UniformRandom instead.
ostrane::Random& StageSectionFactory::prng() {
    return _prng ? *_prng : Game::prng();
}

// ---- Disposal ---------------------------------------------------------------------------------------------------

void StageSectionFactory::disposeSection(StageSection* section) {
    // Announced first, while the section still has its ropes, groups and layer.
    dispatchEventWith(Constants::EVENT_STAGE_SECTION_DISPOSED, section);
    GameplayManager& gameplay = GameplayManager::instance();
    section->removeFromContainer(gameplay.actionContainer(), gameplay.levelBackgroundContainer());
    // The layer goes back before the section's dispose, which forgets it; type and build id lead
    // to the pool it came from.
    ostrane::ObjectPool<BackgroundLayer>* layers = backgroundLayerPool(section->type(), section->buildId());
    if (layers && section->backgroundLayer()) layers->returnObject(section->backgroundLayer());
    const std::vector<TokenGroup*>& groups = section->tokenGroups();
    // The section's list keeps its pointers during this walk and is cleared by the section's
    // dispose, which therefore has to come after it.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) disposeTokenGroup(*group);
    section->dispose();
    _stageSectionPool->returnObject(section);
}

void StageSectionFactory::disposeTokenGroup(TokenGroup* group) {
    for (Token* token : group->tokens()) {   // disposing of a token leaves the list as it is
        // disposeToken announces goldfish only, so the hazard's event is sent from here, before
        // the token is taken apart.
        if (token->targetType() == Constants::TOKEN_TYPE_HAZARD)
            dispatchEventWith(Constants::EVENT_STAGE_SECTION_HAZARD_DISPOSED, token);
        disposeToken(token);
    }
    group->dispose();
    _tokenGroupPool->returnObject(group);
}

// The token leaves the action layer and its section's animator, and its group, before it goes back to its pool.
void StageSectionFactory::disposeToken(Token* token) {
    // Sent while the token still has its graphic on the layer, its group and its animator.
    if (token->id() == Constants::TOKEN_COIN_GOLDFISH) dispatchEventWith(Constants::EVENT_GOLDFISH_DISPOSED, token);
    platform::scene::DisplayObjectContainer& layer = GameplayManager::instance().actionContainer();
    // Kept in a local, as the graphic and the glitter tween both have to come off the animator
    // before the token's link to it is cut.
    platform::scene::AnimationScheduler* animator = token->animator();
    layer.removeChild(token->graphic());
    if (animator) animator->remove(token->graphic());
    token->setGroup(nullptr);
    // Only a glittering token had its tween put on the animator. The flag is left standing here;
    // createToken clears it on the next use.
    if (token->doGlitter()) {
        layer.removeChild(token->glitter());
        if (animator) animator->remove(token->glitterTween());
    }
    token->setAnimator(nullptr);
    token->setEnabled(false);
    // The token's own id selects the pool, matching the lookup in createToken. The return is last,
    // when nothing here needs the token any more.
    if (ostrane::ObjectPool<Token>* pool = tokenPool(token->id())) pool->returnObject(token);
}

// Only hands the rope back. The caller has to take it off the display and out of the section's
// list around this call, as StageSection does.
void StageSectionFactory::disposeRope(Rope* rope) {
    _ropePool->returnObject(rope);
}

// Null both for an id outside the table and for a gap within it. The pointer leads into
// _tokenPools and does not outlast another load, which clears that list.
ostrane::ObjectPool<Token>* StageSectionFactory::tokenPool(int tokenId) {
    if (!holds(_tokenPools, tokenId)) return nullptr;
    std::optional<ostrane::ObjectPool<Token>>& pool = _tokenPools[static_cast<std::size_t>(tokenId)];
    return pool ? &*pool : nullptr;
}

// Relies on the reader's rule that a build's id is its place in the list. A section made without a
// build in the catalogue finds no pool and so has no layer to fetch or return.
ostrane::ObjectPool<BackgroundLayer>* StageSectionFactory::backgroundLayerPool(int type, int buildId) {
    if (!holds(_sectionBackgroundsPool, type)) return nullptr;
    std::vector<ostrane::ObjectPool<BackgroundLayer>>& pools = _sectionBackgroundsPool[static_cast<std::size_t>(type)];
    return holds(pools, buildId) ? &pools[static_cast<std::size_t>(buildId)] : nullptr;
}

}   // namespace tidewhistle
