/*
 * Builds sections from small hand-written builds and checks what the factory puts in them: ropes,
 * coins, gems, pickups, hazards, groups and background layers. A test loads its builds, sets the
 * stage's quantities and the content switches, places a section and compares its tokens with
 * positions worked out from the section's corner and the slots. Which build and which candidate is
 * used is a random draw, so the tests either leave the draw one choice or read the factory's
 * reordered lists after placing. Pool counts show what a section takes and gives back.
 */
#include "../../support/RunView.h"
#include "SectionFixture.h"

#include "ostrane/UniformRandom.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/level/BackgroundLayer.h"
#include "tidewhistle/level/BackgroundLayerFactory.h"
#include "tidewhistle/level/RopePendulum.h"
#include "tidewhistle/tokens/Goldfish.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <utility>

namespace {

using platform::scene::Point;
using tidewhistle::BackgroundLayer;
using tidewhistle::HazardSlot;
using tidewhistle::StageSection;
using tidewhistle::Token;
using tidewhistle::TokenGroup;
using Constants = tidewhistle::Constants;

class StageSectionFactoryTest : public SectionFixture {
protected:
    // A section of the swing build at that index.
    StageSection& placeBuild(int index, double x = 0, double y = 0, const StageSection* previous = nullptr) {
        // One entry with weight 1 makes the draw certain. The stage keeps it, so a later place()
        // of a swing section uses the same build until the weights are changed again.
        stage.modeSectionProbabilities[Constants::SECTION_TYPE_SWING] = {{index, 1}};
        return place(x, y, previous);
    }
    // A multiset ignores the order in which the groups hold their tokens but still counts two
    // tokens on one spot as two.
    static std::multiset<std::pair<double, double>> positionsOf(const std::vector<Token*>& tokens) {
        std::multiset<std::pair<double, double>> positions;
        for (const Token* token : tokens) positions.insert({token->x(), token->y()});
        return positions;
    }
    // The list is taken by value, so the caller's order, which may be the thing under test, is not
    // disturbed.
    static std::vector<Point> sorted(std::vector<Point> points) {
        std::sort(points.begin(), points.end(),
                  [](Point a, Point b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
        return points;
    }
};

TEST_F(StageSectionFactoryTest, EachRopeIsReleasedFromTheRopeBeforeItAtTheAngleAimingAtItsLeftmostGrabPoint) {
    struct Case {
        const char* what;
        Point grab;   // the next rope's leftmost grab point from the anchor before it
        double angle;
    };
    const Case cases[] = {
        {"ahead and below", {1500, 500}, 0.0675},
        {"ahead and above", {1500, -300}, 0.6005},
        {"the touching line points below the horizontal", {700, 2000}, 0},
        {"within the rope's reach, where no angle aims at it", {300, 200}, 0},
    };
    // The offset from an anchor to its own leftmost grab point. Taking it from the wanted grab
    // point gives the anchor the next rope needs, so each case can be written as the point aimed
    // at.
    const Point reach = tidewhistle::RopePendulum(600).leftmostGrabPoint({0, 0});
    Build first = build();
    // Build 0 is the section before, and its only rope hangs at the corner, so distances from that
    // rope equal coordinates. Build 1 has no rope at all.
    first.ropes = {{0, 0}};
    std::vector<Build> swings = {first, build()};   // one rope at the corner, and none
    for (const Case& c : cases) {
        const Point step{c.grab.x - reach.x, c.grab.y - reach.y};
        Build chained = build();
        // The second rope lies one more step on, so it stands to the first as the first stands to
        // the rope of the previous section. Both are therefore expected to have the same angle.
        chained.ropes = {step, {2 * step.x, 2 * step.y}};
        swings.push_back(chained);
    }
    load({{swings, {}, {}, {}, {}}});

    const StageSection& before = placeBuild(0);
    const StageSection& bare = placeBuild(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The two fixed builds take the indices 0 and 1, so the chained build of case i is at 2 +
        // i.
        const int chained = static_cast<int>(2 + i);
        const StageSection& next = placeBuild(chained, 0, 0, &before);
        ASSERT_EQ(next.ropes().size(), 2u);
        EXPECT_EQ(next.ropes()[1]->id(), 1);
        EXPECT_EQ(next.ropes()[1]->position(), (Point{2 * (c.grab.x - reach.x), 2 * (c.grab.y - reach.y)}));
        // The expected angles are given to four decimals, and the tolerance is half of the last
        // one.
        EXPECT_NEAR(next.ropes()[0]->minValidReleaseAngle(), c.angle, 5e-5) << c.what << ": from the previous section";
        EXPECT_NEAR(next.ropes()[1]->minValidReleaseAngle(), c.angle, 5e-5) << c.what << ": within the section";
        // No previous section and a previous section without ropes have to come to the same:
        // nothing is swung from, and the angle stays 0.
        for (const StageSection* previous : {static_cast<const StageSection*>(nullptr), &bare})
            EXPECT_EQ(placeBuild(chained, 0, 0, previous).ropes()[0]->minValidReleaseAngle(), 0)
                << c.what << ": no rope before";
    }
}

TEST_F(StageSectionFactoryTest, CoinRowsLieEightyUnitsApartCentredOnEverySlot) {
    Build coins = build();
    // Two paths with two slots and one slot, so rows are checked on every path and not only on the
    // first.
    coins.coins = {{{100, 300}, {220, 310}}, {{1000, 500}}};
    load(coins);
    content.coins = true;
    const struct {
        int sets;
        // Rows are centred on the slot: an odd number puts one row on it, an even number leaves it
        // between two rows, and 0 sets place no coin at all.
        std::vector<double> rows;
    } cases[] = {{0, {}}, {1, {0}}, {2, {-40, 40}}, {3, {-80, 0, 80}}};
    for (const auto& c : cases) {
        stage.coinsSets = c.sets;
        StageSection& section = place(1000, 50);
        std::multiset<std::pair<double, double>> expected;
        // The corner at (1000, 50) is added to each slot. With two sets the slot (100, 300) gives
        // coins at (1100, 310) and (1100, 390).
        for (const auto& path : coins.coins)
            for (const Point& slot : path)
                for (const double row : c.rows) expected.insert({1000 + slot.x, 50 + slot.y + row});
        const std::vector<Token*> tokens = tokensOf(section);
        EXPECT_EQ(positionsOf(tokens), expected) << c.sets << " sets";
        for (const Token* token : tokens) EXPECT_EQ(token->id(), Constants::TOKEN_COIN_GOLD);
        // The section's tokens go back to their pools before the next number of sets is tried.
        factory().disposeSection(&section);
    }
}

TEST_F(StageSectionFactoryTest, AClusterRingsItsCentreWiderWithMoreItemsTurnedAlongTheRingButPearls) {
    Build gems = build();
    gems.gemClusters = {{500, 400}};
    load(gems);
    content.gemClusters = true;
    const struct {
        int items;
        std::vector<tidewhistle::WeightedObject<int>> kinds;
        int kind;
        // The radii follow 50 plus 7.5 for each item: 1 item gives 57.5, 4 give 80 and 6 give 95.
        double radius;
        bool turned;
    } cases[] = {
        {1, {{Constants::TOKEN_COIN_RUBY, 1}}, Constants::TOKEN_COIN_RUBY, 57.5, true},
        {4, {{Constants::TOKEN_COIN_EMERALD, 1}}, Constants::TOKEN_COIN_EMERALD, 80, true},
        {6, {{Constants::TOKEN_COIN_WHITE_PEARL, 1}}, Constants::TOKEN_COIN_WHITE_PEARL, 95, false},
        {5, {{Constants::TOKEN_COIN_BLACK_PEARL, 1}}, Constants::TOKEN_COIN_BLACK_PEARL, 87.5, false},
        {3, {}, Constants::TOKEN_COIN_GOLD, 72.5, true},   // a draw without a value: gold coins
    };
    for (const auto& c : cases) {
        stage.gemClustersItems = c.items;
        stage.gemClustersProbabilities = c.kinds;
        StageSection& section = place(1000, 0);
        const std::vector<Token*> tokens = tokensOf(section);
        ASSERT_EQ(tokens.size(), static_cast<std::size_t>(c.items));
        for (int j = 0; j < c.items; ++j) {
            // Item j lies at j parts of the full circle around (1500, 400), the slot moved by the
            // section's x of 1000. Four items at radius 80 lie at (1580, 400), (1500, 480), (1420,
            // 400) and (1500, 320).
            const double angle = 2 * std::numbers::pi * j / c.items;
            const Point at{1500 + c.radius * std::cos(angle), 400 + c.radius * std::sin(angle)};
            // The tokens are searched by place because the groups need not keep the ring's order.
            // The small tolerance takes up the rounding of sine and cosine.
            const auto token = std::find_if(tokens.begin(), tokens.end(), [at](const Token* t) {
                return std::abs(t->x() - at.x) < 1e-9 && std::abs(t->y() - at.y) < 1e-9;
            });
            ASSERT_NE(token, tokens.end()) << c.items << " items: item " << j;
            EXPECT_EQ((*token)->id(), c.kind);
            const double turn = c.turned ? angle : 0;
            // The remainder folds the difference into half a turn either way, so a rotation of
            // three quarters forward equals one quarter back.
            EXPECT_NEAR(std::remainder((*token)->rotation() - turn, 2 * std::numbers::pi), 0, 1e-9)
                << c.items << " items: item " << j;
        }
        factory().disposeSection(&section);
    }
}

TEST_F(StageSectionFactoryTest, AtMostThirtyTokensOfASectionGlitterTheCoinsFirstAndEachGlitterPulses) {
    ostrane::UniformRandom::instance().seed(1);
    Build rich = build(4000);
    // Five clusters of 8 items make 40 gems, more than the 30 that may glitter, so the limit is
    // reached by gems alone.
    for (int i = 0; i < 5; ++i) rich.gemClusters.push_back({400.0 + 700 * i, 300});
    std::vector<Point> path;
    for (int i = 0; i < 200; ++i) path.push_back({10.0 * i, 600});
    // The same gems with a path of 200 coin slots. One row of these coins already uses up the 30,
    // and no gem is left to glitter.
    Build coinsFirst = rich;
    coinsFirst.coins = {path};
    load({{{rich, coinsFirst}, {}, {}, {}, {}}});
    stage.coinsSets = 1;
    stage.gemClustersQuantity = 5;
    stage.gemClustersItems = 8;
    content.coins = content.gemClusters = true;
    const struct {
        int build;
        // Build 0 comes again after the coins to show that a section starts with a full allowance
        // whatever the one before it used.
        int glitteringGems;
    } cases[] = {{0, 30}, {1, 0}, {0, 30}};   // the budget is each section's
    for (const auto& c : cases) {
        const std::vector<Token*> tokens = tokensOf(placeBuild(c.build));
        int glittering = 0;
        int gems = 0;
        for (const Token* token : tokens) {
            if (!token->doGlitter()) continue;
            ++glittering;
            // The comparison adds 1 for every token that is not a gold coin, and these builds hold
            // nothing but coins and gems.
            gems += token->id() != Constants::TOKEN_COIN_GOLD;
            EXPECT_TRUE(token->glitter()->visible());
            EXPECT_EQ(token->glitter()->scaleX(), 0.001) << "it grows from a speck";
            const platform::scene::Tween& pulse = *token->glitterTween();
            EXPECT_EQ(pulse.target(), token->glitter());
            EXPECT_EQ(pulse.repeatCount(), 0) << "without end";
            EXPECT_TRUE(pulse.reverse());
            // Length and delay differ from token to token, so only their ranges are checked: 0.5
            // up to but not including 1.5, and 0 up to but not including 1.
            EXPECT_GE(pulse.totalTime(), 0.5);
            EXPECT_LT(pulse.totalTime(), 1.5);
            EXPECT_GE(pulse.delay(), 0);
            EXPECT_LT(pulse.delay(), 1);
        }
        EXPECT_EQ(glittering, 30) << "build " << c.build;
        EXPECT_EQ(gems, c.glitteringGems) << "build " << c.build;
    }
}

TEST_F(StageSectionFactoryTest, OnePowerUpPickupOfTheStagesDrawGoesToTheFirstCandidateAndIsAnnounced) {
    Build pickups = build();
    pickups.powerUps = {{100, 100}, {200, 200}, {300, 300}};
    load(pickups);
    listenToTokenEvents();
    content.powerUps = true;
    // Only token 5 has a weight, so the kind is certain while the place among the three candidates
    // is still drawn.
    stage.powerUpsProbabilities = {{5, 1}};
    const std::vector<Token*> tokens = tokensOf(place(1000, 0));
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0]->id(), 5);
    EXPECT_EQ(tokens[0]->targetType(), Constants::TOKEN_TYPE_POWER_UP);
    EXPECT_TRUE(tokens[0]->doGlitter());
    // Placing reorders the candidates inside the factory, so the first one is read from the
    // factory's list afterwards. The local build still has the order it was written in.
    const Point first = factory().sectionBuilds()[0][0].powerUps.front();
    EXPECT_EQ((Point{tokens[0]->x(), tokens[0]->y()}), (Point{1000 + first.x, first.y}));
    ASSERT_EQ(tokenEvents.heard.size(), 1u);
    EXPECT_EQ(tokenEvents.heard[0].type, Constants::EVENT_STAGE_SECTION_POWER_UP_CREATED);
    EXPECT_EQ(tokenEvents.heard[0].token, tokens[0]);
    EXPECT_FALSE(tokenEvents.heard[0].grouped) << "announced before it is grouped";

    // A draw that names a token of another kind places nothing and announces nothing, so the count
    // of events stays at 1.
    stage.powerUpsProbabilities = {{Constants::TOKEN_COIN_GOLD, 1}};   // names no power-up token
    EXPECT_TRUE(tokensOf(place()).empty());
    EXPECT_EQ(tokenEvents.heard.size(), 1u);
}

TEST_F(StageSectionFactoryTest, HazardsTakeTheirSlotsTokenTheSawAtTwiceItsSizeAndAreAnnouncedScaled) {
    Build hazards = build();
    // The two slots hold different tokens, because the scale depends on the token and a single
    // kind could not show that.
    hazards.hazards = {HazardSlot{100, 100, Constants::TOKEN_HAZARD_SAW_1},
                       HazardSlot{600, 100, Constants::TOKEN_HAZARD_PIRATE_1}};
    load(hazards);
    listenToTokenEvents();
    content.hazards = true;
    stage.hazardsQuantity = 5;   // more than the build has: all of them
    const std::vector<Token*> tokens = tokensOf(place());
    ASSERT_EQ(tokens.size(), 2u);
    // Expected scales are looked up by token id, since the order of the hazards is drawn.
    const std::map<int, double> scales = {{Constants::TOKEN_HAZARD_SAW_1, 2}, {Constants::TOKEN_HAZARD_PIRATE_1, 1}};
    for (const Token* token : tokens) {
        EXPECT_EQ(token->graphic()->scaleX(), scales.at(token->id()));
        EXPECT_EQ(token->graphic()->scaleY(), scales.at(token->id()));
        EXPECT_FALSE(token->doGlitter());
    }
    ASSERT_EQ(tokenEvents.heard.size(), 2u);
    for (const Heard& heard : tokenEvents.heard) {
        EXPECT_EQ(heard.type, Constants::EVENT_STAGE_SECTION_HAZARD_CREATED);
        // This scale was noted during the event, so it shows that the saw was enlarged before
        // listeners heard of it.
        EXPECT_EQ(heard.scale, scales.at(heard.token->id()));
    }
    // A quantity of 0 wins over the content switch and the candidates, which are both still there.
    stage.hazardsQuantity = 0;
    EXPECT_TRUE(tokensOf(place()).empty());
}

TEST_F(StageSectionFactoryTest, TokensAreGroupedByFourHundredUnitColumnsOfTheSectionAndEachGoldfishAlone) {
    // The column is the offset divided by 400 with the fraction dropped towards zero. Column 0 is
    // therefore twice as wide as the others: -399 and 399 both belong to it, and -401 is the first
    // in column -1.
    const std::vector<std::pair<double, int>> columns = {{-401, -1}, {-399, 0}, {0, 0},   {399, 0},
                                                         {401, 1},   {800, 2},  {1199, 2}};
    Build spread = build();
    for (const auto& [x, column] : columns) spread.parrots.push_back({x, 100});
    // Both fish would fall into column 0 together with parrots, so separate groups can only come
    // from the rule for goldfish.
    spread.goldfish = {{100, 900}, {150, 900}};   // in one column
    load(spread);
    listenToTokenEvents();
    content.parrots = content.goldfish = true;
    // As many parrots as candidates, so the drawn order does not matter and each table entry has
    // its token.
    stage.parrotsQuantity = static_cast<int>(columns.size());
    stage.goldfishQuantity = 2;
    // The section starts at 1000 to tell its own columns from the world's: the parrot at offset
    // 401 stands at 1401, which is column 1 of the section but would be column 3 counted from 0.
    const StageSection& section = place(1000, 0);

    std::set<int> seen;
    int goldfishGroups = 0;
    for (const TokenGroup* group : section.tokenGroups()) {
        ASSERT_FALSE(group->tokens().empty());
        // A new group starts disabled.
        EXPECT_FALSE(group->enabled());
        if (dynamic_cast<const tidewhistle::Goldfish*>(group->tokens()[0])) {
            EXPECT_EQ(group->tokens().size(), 1u) << "a goldfish has a group of its own";
            ++goldfishGroups;
            continue;
        }
        // Each token is traced back to its table entry by its x. A set with one element means that
        // the whole group comes from one column.
        std::set<int> inGroup;
        for (const Token* token : group->tokens())
            inGroup.insert(std::find_if(columns.begin(), columns.end(), [token](const auto& entry) {
                               return 1000 + entry.first == token->x();
                           })->second);
        ASSERT_EQ(inGroup.size(), 1u) << "one column per group";
        // The insertion fails if an earlier group already had this column.
        EXPECT_TRUE(seen.insert(*inGroup.begin()).second) << "one group per column";
        EXPECT_NE(group->boundingBox(), platform::scene::Rectangle{}) << "computed";
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
    EXPECT_EQ(goldfishGroups, 2);
    const std::vector<Token*> goldfish = tokenEvents.tokens(Constants::EVENT_GOLDFISH_CREATED);
    ASSERT_EQ(goldfish.size(), 2u);
    for (const Token* fish : goldfish) {
        EXPECT_EQ(fish->id(), Constants::TOKEN_COIN_GOLDFISH);
        EXPECT_FALSE(fish->doGlitter());
    }
}

TEST_F(StageSectionFactoryTest, ADrawThatNamesNoBuildTakesBuildZeroAndIsLogged) {
    const struct {
        const char* what;
        int type;
        std::vector<tidewhistle::WeightedObject<int>> builds;
        // Build id -1 and width 0 stand for a section that was made without any build.
        int buildId;
        int width;
        std::vector<std::string> logged;
    } cases[] = {
        {"a drawn build", Constants::SECTION_TYPE_SWING, {{1, 1}}, 1, 1000, {}},
        {"an index past the builds",
         Constants::SECTION_TYPE_SWING,
         {{5, 1}},
         0,
         3000,
         {R"(INCIDENT_D {"sectionType":0,"buildId":5})"}},
        {"no weights", Constants::SECTION_TYPE_SWING, {}, 0, 3000, {R"(INCIDENT_E {"sectionType":0})"}},
        {"weights of 0", Constants::SECTION_TYPE_SWING, {{1, 0}}, 0, 3000, {R"(INCIDENT_E {"sectionType":0})"}},
        {"a type without builds: an empty section",
         Constants::SECTION_TYPE_RUN,
         {{0, 1}},
         -1,
         0,
         {R"(INCIDENT_D {"sectionType":2,"buildId":0})"}},
    };
    // The widths of 3000 and 1000 show which of the two builds was really used, apart from the id
    // that the section reports.
    load({{{build(3000), build(1000)}, {}, {}, {}, {}}});
    for (const auto& c : cases) {
        // The log is emptied for each case, so the events compared belong to this case alone. The
        // drawn build of the first case must leave it empty.
        platform::services::ServiceHub::instance().log().clear();
        stage.modeSectionProbabilities[static_cast<std::size_t>(c.type)] = c.builds;
        const StageSection& section = place(0, 0, nullptr, c.type);
        EXPECT_EQ(section.type(), c.type) << c.what;
        EXPECT_EQ(section.buildId(), c.buildId) << c.what;
        EXPECT_EQ(section.width(), c.width) << c.what;
        EXPECT_EQ(analyticsEvents(), c.logged) << c.what;
    }
}

TEST_F(StageSectionFactoryTest, CandidateListsAreReorderedInPlaceKeepingTheirMembersAndEachUseTakesTheFirst) {
    Build candidates = build();
    for (int i = 0; i < 6; ++i) {
        // Each kind has six candidates on a height of its own, so a candidate that strayed into
        // another kind's list would show when the lists are compared.
        candidates.parrots.push_back({100.0 * i, 100});
        candidates.goldfish.push_back({100.0 * i, 900});
        candidates.gemClusters.push_back({100.0 * i, 500});
        candidates.powerUps.push_back({100.0 * i, 300});
        candidates.hazards.push_back({100.0 * i, 700, Constants::TOKEN_HAZARD_PIRATE_2});
    }
    load(candidates);
    content.parrots = content.goldfish = content.gemClusters = content.powerUps = content.hazards = true;
    stage.parrotsQuantity = 2;
    // This refers to the factory's own copy, so it shows every reordering, while the local build
    // keeps the order it began with.
    const Build& used = factory().sectionBuilds()[0][0];
    const auto hazardPoints = [](const std::vector<HazardSlot>& slots) {
        std::vector<Point> points;
        for (const HazardSlot& slot : slots) points.push_back({slot.x, slot.y});
        return points;
    };
    std::set<double> firstParrots;
    for (int use = 0; use < 60; ++use) {
        StageSection& section = place();
        // Each list is compared with its first state after sorting both, so a new order passes,
        // while a lost, doubled or altered candidate fails.
        for (const auto& [now, before] :
             {std::pair(used.parrots, candidates.parrots), std::pair(used.goldfish, candidates.goldfish),
              std::pair(used.gemClusters, candidates.gemClusters), std::pair(used.powerUps, candidates.powerUps),
              std::pair(hazardPoints(used.hazards), hazardPoints(candidates.hazards))})
            EXPECT_EQ(sorted(now), sorted(before)) << "use " << use;
        std::vector<Point> parrots;
        for (const Token* token : tokensOf(section))
            if (token->id() == Constants::TOKEN_COIN_PARROT) parrots.push_back({token->x(), token->y()});
        // With a quantity of 2 the parrots have to stand on the first two places of the list as
        // this use left it.
        EXPECT_EQ(sorted(parrots), sorted({used.parrots[0], used.parrots[1]})) << "use " << use;
        // The first place is collected over 60 uses. With six candidates that is ample for each to
        // lead at least once, and the fixed seed makes the outcome the same every run.
        firstParrots.insert(used.parrots[0].x);
        factory().disposeSection(&section);
    }
    EXPECT_EQ(firstParrots.size(), 6u) << "every candidate comes first some time";
}

TEST_F(StageSectionFactoryTest, AFourthSectionOfOneBuildGrowsItsLayerPoolByThreeLayersOfSharedTextures) {
    // The textures go into the map before load(), which looks them up.
    backgroundTextures["rock"] = platform::scene::Texture::empty(100, 50);
    backgroundTextures["sail"] = platform::scene::Texture::empty(30, 20);
    Build harbour = build();
    harbour.background = {{"rock", 0, 0}, {"sail", 100, 50}};
    Build sky = build();
    sky.background = {{"rock", 10, 10}};
    ostrane::ObjectPool<platform::scene::Image>& images = tidewhistle::BackgroundLayerFactory::instance().imagePool();
    // Counted before load(), because loading already takes images out of the pool for the first
    // layers.
    const int freeImages = images.available();
    load({{{harbour}, {sky}, {}, {}, {}}});
    // The two builds name three pictures, but "rock" stands in both and is looked up once.
    EXPECT_EQ(textureLookups, 2) << "once per name";
    ostrane::ObjectPool<BackgroundLayer>& layers = *factory().backgroundLayerPool(Constants::SECTION_TYPE_SWING, 0);
    EXPECT_EQ(layers.size(), 3);
    // Three layers are made for each build at once: 3 with two images and 3 with one take 9
    // images.
    EXPECT_EQ(images.available(), freeImages - 3 * 2 - 3 * 1);

    std::set<const BackgroundLayer*> distinct;
    // None of the sections is disposed, so the fourth finds the three layers in use and the pool
    // has to grow.
    for (int i = 0; i < 4; ++i) {
        const StageSection& section = place(2000.0 * i, 30);
        const BackgroundLayer* layer = section.backgroundLayer();
        ASSERT_NE(layer, nullptr);
        distinct.insert(layer);
        EXPECT_EQ((Point{layer->x(), layer->y()}), (Point{2000.0 * i, 30})) << "at the section's corner";
        ASSERT_EQ(layer->images().size(), 2u);
        EXPECT_EQ(layer->images()[0]->texture(), backgroundTextures["rock"].get());
        EXPECT_EQ(layer->images()[1]->texture(), backgroundTextures["sail"].get());
    }
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(layers.size(), 6);
    // Six layers less the four in use leave two. The images taken are now 6 times 2 for the
    // harbour and still 3 times 1 for the sky, 15 in all.
    EXPECT_EQ(layers.available(), 2);
    EXPECT_EQ(images.available(), freeImages - 6 * 2 - 3 * 1) << "the new layers took their images from the pool";
    // The layer is taken straight from the second type's pool, without a section, to compare its
    // texture with the one the harbour uses.
    const BackgroundLayer* skyLayer = factory().backgroundLayerPool(Constants::SECTION_TYPE_FLY, 0)->getObject();
    EXPECT_EQ(skyLayer->images()[0]->texture(), backgroundTextures["rock"].get()) << "one texture for both builds";
}

TEST_F(StageSectionFactoryTest, DisposingASectionReturnsEverythingToItsPoolsAndAnnouncesItsHazardsAndGoldfish) {
    backgroundTextures["rock"] = platform::scene::Texture::empty(100, 50);
    Build full = build();
    full.ropes = {{300, 0}, {1500, 0}};
    full.coins = {{{100, 300}, {220, 300}, {340, 300}}};
    full.gemClusters = {{900, 400}};
    full.goldfish = {{500, 900}};
    full.parrots = {{1300, 200}};
    full.powerUps = {{1700, 300}};
    full.hazards = {HazardSlot{600, 600, Constants::TOKEN_HAZARD_SAW_1}};
    full.background = {{"rock", 0, 0}};
    load(full);
    listenToTokenEvents();
    // All six kinds of content are switched on, so every pool the factory fills a section from is
    // drawn on.
    content = {true, true, true, true, true, true};
    stage.coinsSets = 2;

    // The number of free objects in the pools for sections, groups, ropes and this build's layers,
    // followed by one pool for each token id. Comparing whole lists shows a loss in any of them.
    const auto counts = [this] {
        std::vector<int> available = {factory().sectionPool().available(), factory().tokenGroupPool().available(),
                                      factory().ropePool().available(),
                                      factory().backgroundLayerPool(Constants::SECTION_TYPE_SWING, 0)->available()};
        for (int id = 0; id < static_cast<int>(tokenTable.size()); ++id)
            available.push_back(factory().tokenPool(id)->available());
        return available;
    };
    // Taken after load(), which makes the layers, and before the section takes anything.
    const std::vector<int> before = counts();
    StageSection& section = place();
    // The background goes into its container at once, while ropes and tokens are added only when
    // the section is enabled and the camera sees them.
    section.addToContainer(gameplay().actionContainer(), gameplay().levelBackgroundContainer());
    EXPECT_EQ(gameplay().levelBackgroundContainer().numChildren(), 1);
    EXPECT_EQ(gameplay().actionContainer().numChildren(), 0) << "ropes and tokens wait for the view";
    // The view takes in the whole section of 2000 by 1024, so nothing is held back for being out
    // of sight.
    testsupport::aim(gameplay().camera(), {-1000, -1000, 5000, 3000});
    section.setEnabled(true);
    // The player is reported as a speck far outside the section, so it touches no token and the
    // counts change only through the section itself.
    const platform::scene::Rectangle farAway{-900, -900, 1, 1};
    testsupport::reportPlayer(gameplay(), 0, 0, farAway);
    EXPECT_GT(gameplay().actionContainer().numChildren(), 0);
    // Without this check the equality after disposal would also hold for a section that took
    // nothing from the pools.
    EXPECT_NE(counts(), before);

    // The section is disabled first and then disposed; after that both containers have to be empty
    // and all counts back where they were.
    section.setEnabled(false);
    factory().disposeSection(&section);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(gameplay().actionContainer().numChildren(), 0);
    EXPECT_EQ(gameplay().levelBackgroundContainer().numChildren(), 0);
    const std::vector<Token*> hazards = tokenEvents.tokens(Constants::EVENT_STAGE_SECTION_HAZARD_CREATED);
    // Both lists hold the tokens in the order of their announcements, so the same hazards must be
    // announced again on leaving, once each.
    EXPECT_EQ(tokenEvents.tokens(Constants::EVENT_STAGE_SECTION_HAZARD_DISPOSED), hazards);
    const std::vector<Token*> goldfish = tokenEvents.tokens(Constants::EVENT_GOLDFISH_CREATED);
    EXPECT_EQ(tokenEvents.tokens(Constants::EVENT_GOLDFISH_DISPOSED), goldfish);
    ASSERT_EQ(goldfish.size(), 1u);
    // The token is back in its pool and not destroyed, so it can still be asked. It has to have
    // let go of its group and its animator before another section uses it.
    EXPECT_EQ(goldfish[0]->group(), nullptr);
    EXPECT_EQ(goldfish[0]->animator(), nullptr);
}

}   // namespace
