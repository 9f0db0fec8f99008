/*
 * Prepares the section factory so that a test can place sections from builds it writes itself and
 * foresee the outcome. The constructor reads the token table and queues a clip and a picture for
 * each definition, and SetUp then starts the rope surroundings, the random generators and the
 * token factory. A test calls load() with its builds, adjusts the stage and content members, and
 * gets sections from place(). The factory is a singleton that is given pointers into this fixture,
 * so the fixture has to outlive its use.
 */
#pragma once
#include "RopeFixture.h"

#include "ostrane/Random.h"
#include "ostrane/UniformRandom.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/services/ServiceHub.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/SectionBuildData.h"
#include "tidewhistle/level/SectionCatalogueReader.h"
#include "tidewhistle/level/StageData.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/tokens/TokenDefinitionReader.h"
#include "tidewhistle/tokens/TokenFactory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The section factory on the game's own token table (dat18 of the sources), every token clip one 40 x 40 frame
// pivoted at its centre, ropes as the game makes them, background textures by name that count their lookups, and a
// seeded generator for the draws. A test gives the builds; the stage draws build 0 of every type and carries one
// of each kind of content.
class SectionFixture : public RopeFixture {
protected:
    using Build = tidewhistle::SectionBuildData;
    using Constants = tidewhistle::Constants;

    // The atlas regions and clips are added in the constructor, so they are complete before any
    // SetUp, the base's included, begins to run.
    SectionFixture() : tokenTable(readTokenTable()) {
        for (const auto& definition : tokenTable) {
            // A clip named "AB" gives the prefix "ab_" and the single region "ab_01". The cast to
            // unsigned char is needed because std::tolower is undefined for negative values.
            std::string prefix = definition->clip + "_";
            for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            moreRegions.push_back({prefix + "01", 40, 40});
            moreClips.push_back({{"id", definition->clip},
                                 {"atlas", "atlas2"},
                                 {"textures-prefix", prefix},
                                 {"fps", 10},
                                 {"loop", 1},
                                 {"pivot-x", 0.5},
                                 {"pivot-y", 0.5}});
        }
        moreRegions.push_back({"token_glitter", 10, 10});
    }
    void SetUp() override {
        RopeFixture::SetUp();
        // Two generators are fixed: the shared one by this seed, and the factory's own draws by
        // the prng member with its seed of 7. With both fixed, a run repeats exactly.
        ostrane::UniformRandom::instance().seed(11);
        tidewhistle::TokenFactory::instance().init();
        factory().useGenerator(&prng);
    }

    static tidewhistle::StageSectionFactory& factory() { return tidewhistle::StageSectionFactory::instance(); }
    static tidewhistle::GameplayManager& gameplay() { return tidewhistle::GameplayManager::instance(); }

    // The builds of each type, each at the id of its place in its list.
    void load(tidewhistle::SectionCatalogueReader::Catalogue catalogue) {
        // The ids are overwritten here, so a test need not number its builds. The catalogue was
        // taken by value, and the caller's builds stay as they were.
        for (auto& builds : catalogue)
            for (std::size_t id = 0; id < builds.size(); ++id) builds[id].id = static_cast<int>(id);
        // The lookup hands out plain pointers while the map keeps ownership, and a name that is
        // not in the map gives null. Textures have to be in the map before load(), because the
        // lookups happen during it.
        factory().load(tokenTable, std::move(catalogue), [this](std::string_view name) {
            ++textureLookups;
            const auto found = backgroundTextures.find(std::string(name));
            return found == backgroundTextures.end() ? nullptr : found->second.get();
        });
    }
    // The five lists stand in the order of the section types; the swing type is the first and the
    // other four have no builds.
    void load(const Build& swing) { load({{{swing}, {}, {}, {}, {}}}); }

    tidewhistle::StageSection& place(double x = 0, double y = 0, const tidewhistle::StageSection* previous = nullptr,
                                     int type = Constants::SECTION_TYPE_SWING) {
        // The factory draws the build from the stage's weights for this type. The section stays
        // the factory's: a test gives it back with disposeSection() and does not delete it.
        return *factory().createSection(type, stage, x, y, previous, content);
    }

    static Build build(int width = 2000, int height = 1024) {
        Build made;
        made.width = width;
        made.height = height;
        return made;
    }

    // Every token of the section's groups.
    static std::vector<tidewhistle::Token*> tokensOf(const tidewhistle::StageSection& section) {
        // The pointers are borrowed from the section's groups, so they are of use only until that
        // section is disposed. They come group by group, not in the order the tokens were placed.
        std::vector<tidewhistle::Token*> tokens;
        for (const tidewhistle::TokenGroup* group : section.tokenGroups())
            tokens.insert(tokens.end(), group->tokens().begin(), group->tokens().end());
        return tokens;
    }

    // The analytics events logged so far, as "NAME {params}".
    static std::vector<std::string> analyticsEvents() {
        // An entry "analytics.logEvent NAME {params}" loses its first word and the space after it.
        std::vector<std::string> events;
        for (const std::string& entry :
             platform::services::ServiceHub::instance().log().entriesOf("analytics.logEvent"))
            events.push_back(entry.substr(std::string("analytics.logEvent ").size()));
        return events;
    }

    // What the factory announced about a token, as it stood when announced.
    struct Heard {
        std::string_view type;
        tidewhistle::Token* token;
        double scale;
        bool grouped;
    };
    struct TokenEvents {
        void onEvent(platform::scene::Event& event) {
            // Scale and grouping are written down during the event, because the token may be
            // changed later and a test could no longer see what listeners saw.
            tidewhistle::Token* token = event.data<tidewhistle::Token>();
            heard.push_back({event.type(), token, token->graphic()->scaleX(), token->group() != nullptr});
        }
        // The order of the announcements is kept, so the lists of created and disposed tokens can
        // be compared directly.
        std::vector<tidewhistle::Token*> tokens(std::string_view type) const {
            std::vector<tidewhistle::Token*> found;
            for (const Heard& h : heard)
                if (h.type == type) found.push_back(h.token);
            return found;
        }
        std::vector<Heard> heard;
    } tokenEvents;
    void listenToTokenEvents() {
        // This has to run before place() for the creations to be heard.
        for (const std::string_view type :
             {Constants::EVENT_STAGE_SECTION_POWER_UP_CREATED, Constants::EVENT_STAGE_SECTION_HAZARD_CREATED,
              Constants::EVENT_STAGE_SECTION_HAZARD_DISPOSED, Constants::EVENT_GOLDFISH_CREATED,
              Constants::EVENT_GOLDFISH_DISPOSED})
            factory().addEventListener(type, &tokenEvents, &TokenEvents::onEvent);
    }

    tidewhistle::TokenDefinitionReader::Definitions tokenTable;
    // The static helpers called by these initialisers touch no other member, so they may run while
    // the fixture is still being built.
    tidewhistle::StageData stage = oneOfEach();
    tidewhistle::StageSectionFactory::Content content;
    ostrane::Random prng{7};
    std::map<std::string, std::unique_ptr<platform::scene::ConcreteTexture>> backgroundTextures;
    int textureLookups = 0;

private:
    static tidewhistle::StageData oneOfEach() {
        tidewhistle::StageData stage;
        // Each of the five types gets one entry, index 0 with weight 1, which makes the draw
        // certain. A type without builds still draws 0 and finds nothing there.
        stage.modeSectionProbabilities.assign(5, {{0, 1}});
        stage.coinsSets = 1;
        stage.gemClustersQuantity = 1;
        stage.gemClustersItems = 4;
        // A single kind with a weight leaves the draw no choice, so every cluster is of rubies
        // until a test says otherwise.
        stage.gemClustersProbabilities = {{Constants::TOKEN_COIN_RUBY, 1}};
        stage.goldfishQuantity = 1;
        stage.parrotsQuantity = 1;
        stage.powerUpsProbabilities = {{4, 1}};   // the magnet's pickup
        stage.hazardsQuantity = 1;
        return stage;
    }
    static tidewhistle::TokenDefinitionReader::Definitions readTokenTable() {
        std::ifstream file(std::filesystem::path(TW_SOURCE_DIR) / "assets/data/dat18.json");
        return tidewhistle::TokenDefinitionReader::read(tidewhistle::TokenDefinitionReader::Data::parse(file),
                                                        [](std::string_view) { return -1; });
    }
};
