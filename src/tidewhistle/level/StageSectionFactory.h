#pragma once
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/level/BackgroundLayer.h"
#include "tidewhistle/level/PowerUpShaker.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/level/SectionCatalogueReader.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/tokens/GlitterBudget.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/tokens/TokenDefinitionReader.h"

#include <array>
#include <functional>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrane {
class Random;
}

namespace platform::scene {
class Texture;
}

namespace tidewhistle {

struct StageData;

// Assembles the sections of the course from the section catalogue and the token definitions, and announces the
// power-up pickups, hazards and goldfish it places and disposes.
class StageSectionFactory final : public platform::scene::EventDispatcher,
                                  public platform::runtime::Singleton<StageSectionFactory> {
public:
    // Which kinds of content a new section carries.
    struct Content {
        bool coins = false;
        bool gemClusters = false;
        bool goldfish = false;
        bool parrots = false;
        bool powerUps = false;
        bool hazards = false;
    };
    // A background texture by name at the content scale; null (said by the lookup) when the atlas lacks it.
    using TextureLookup = std::function<platform::scene::Texture*(std::string_view name)>;

    explicit StageSectionFactory(Lock);   // the factories of its pools first, so that they outlive the pools

    void init();   // once, after the run and the power-ups
    // What init reads from the data library and "atlas2": a pool per token definition, the builds by type with a
    // layer pool each on the background textures (each name looked up once), and the power-up table.
    void load(TokenDefinitionReader::Definitions tokens, SectionCatalogueReader::Catalogue builds,
              const TextureLookup& textures);
    // The generator of the builds', clusters' and power-ups' draws; none: the game's seeded one.
    void useGenerator(ostrane::Random* generator) { _prng = generator; }

    // A section of the type drawn from the stage's builds with its top-left corner at (x, y), its ropes chained to
    // the last rope of `previous`, filled with the content asked for; switched off and not yet on display.
    StageSection* createSection(int type, const StageData& stage, double x, double y, const StageSection* previous,
                                const Content& content);
    void disposeSection(StageSection* section);
    void disposeTokenGroup(TokenGroup* group);
    void disposeToken(Token* token);
    void disposeRope(Rope* rope);

    const SectionCatalogueReader::Catalogue& sectionBuilds() const { return _sectionBuilds; }
    const PowerUpShaker& powerUpShaker() const { return _powerUpShaker; }
    ostrane::ObjectPool<StageSection>& sectionPool() { return *_stageSectionPool; }
    ostrane::ObjectPool<TokenGroup>& tokenGroupPool() { return *_tokenGroupPool; }
    ostrane::ObjectPool<Rope>& ropePool() { return *_ropePool; }
    ostrane::ObjectPool<Token>* tokenPool(int tokenId);                                 // none for an unknown id
    ostrane::ObjectPool<BackgroundLayer>* backgroundLayerPool(int type, int buildId);   // none without the build

    static constexpr int TOKEN_GROUP_POOL_SIZE = 100;   // each pool's first size and growth step
    static constexpr int SECTION_POOL_SIZE = 6;
    static constexpr int ROPE_POOL_SIZE = 10;
    static constexpr int BACKGROUND_LAYER_POOL_SIZE = 3;

    static constexpr double TOKEN_SLOT_HEIGHT = 80;    // between parallel coin rows
    static constexpr double TOKEN_GROUP_WIDTH = 400;   // of a column of tokens grouped together
    static constexpr double _1_TOKEN_GROUP_WIDTH = 1 / TOKEN_GROUP_WIDTH;
    static constexpr double GEM_CLUSTER_RADIUS = 50;             // of a cluster of no items,
    static constexpr double GEM_CLUSTER_RADIUS_PER_ITEM = 7.5;   // growing with each
    static constexpr double PI_2 = 2 * std::numbers::pi;
    static constexpr double SAW_SCALE = 2;   // the saw is drawn at twice its size

private:
    using Column = std::optional<int>;   // a token column; none for a goldfish's group of its own

    SectionBuildData& drawBuild(int type, const StageData& stage);
    void addRopes(StageSection& section, const SectionBuildData& build, const StageSection* previous);
    void addTokens(SectionBuildData& build, const StageData& stage, const StageSection& section,
                   const Content& content);
    void addCoins(const SectionBuildData& build, int sets, const platform::scene::Point& corner);
    void addGemClusters(SectionBuildData& build, const StageData& stage, const platform::scene::Point& corner);
    void addCluster(const platform::scene::Point& centre, int items, const StageData& stage);
    // The token at each of the first `quantity` candidates after reordering them, each announced with `event`.
    void addAtCandidates(std::vector<platform::scene::Point>& candidates, int quantity, int tokenId,
                         const platform::scene::Point& corner, std::string_view event);
    void addPowerUp(SectionBuildData& build, const StageData& stage, const platform::scene::Point& corner);
    void addHazards(SectionBuildData& build, int quantity, const platform::scene::Point& corner);
    // Taken from the pool of its id, reset, given its glitter while the section's budget lasts, placed and put on
    // the working list; none (said once per id) when no definition has the id.
    Token* createToken(int tokenId, double x, double y);
    void createTokenGroups(StageSection& section);
    TokenGroup* groupOf(Column column);
    ostrane::Random& prng();

    // In place, uniformly, on the unseeded source; the first min(quantity, size) are those to use.
    template <class T>
    static std::span<T> shuffledFirst(std::vector<T>& candidates, int quantity);

    TokenDefinitionReader::Definitions _tokens;                           // by id
    std::vector<std::optional<ostrane::ObjectPool<Token>>> _tokenPools;   // by id
    SectionCatalogueReader::Catalogue _sectionBuilds;
    SectionBuildData _noBuild;   // for a type without builds: an empty section
    BackgroundLayer::Textures _sectionBackgroundTextures;
    std::array<std::vector<ostrane::ObjectPool<BackgroundLayer>>, SectionCatalogueReader::TYPE_COUNT>
        _sectionBackgroundsPool;   // by type and build
    std::optional<ostrane::ObjectPool<TokenGroup>> _tokenGroupPool;
    std::optional<ostrane::ObjectPool<StageSection>> _stageSectionPool;
    std::optional<ostrane::ObjectPool<Rope>> _ropePool;
    PowerUpShaker _powerUpShaker;
    GlitterBudget _sectionGlitterStock;
    std::vector<Token*> _helperTokens;   // the section's tokens in order of making
    std::vector<std::pair<Column, TokenGroup*>> _helperTokenGroups;
    std::vector<int> _reportedTokenIds;
    ostrane::Random* _prng = nullptr;
};

}   // namespace tidewhistle
