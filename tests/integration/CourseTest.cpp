/*
 * Tests how the level manager queues, fills, scales and disposes of sections, using the real game
 * booted to its main menu but without a run. The fixture seeds the random sources and counts the
 * factory's events; walk() then moves the camera and a reported player over the queue so that
 * sections go through their whole life. The level, factory and gameplay managers are singletons
 * shared with the game, so each test clears the course before it sets one up. The last test
 * renders a section off screen and looks at the pixels.
 */
#include "../support/EventCounter.h"
#include "../support/RunView.h"
#include "../support/TemporaryDirectory.h"
#include "AnalyticsLog.h"
#include "HeadlessGame.h"

#include "ostrane/ObjectPool.h"
#include "ostrane/Ostrane.h"
#include "ostrane/UniformRandom.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/DeviceWindow.h"
#include "platform/scene/Point.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/SdlRenderBackend.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/tokens/Token.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

using platform::scene::Rectangle;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::LevelManager;
using tidewhistle::StageSection;
using tidewhistle::StageSectionFactory;

namespace {

// What a placed section looked like when the course queued it.
struct Placed {
    // Ids count up from 1 in the order of placing.
    int id;
    int type;
    double x;
    double y;
    double width;
    int powerUps;   // power-ups announced while it was filled
    int hazards;
};

// The real game at its main menu with a seeded course, driven without a run: the camera is aimed at each queued
// section in turn, the player is reported in its middle, then the camera moves on past it, as a run would.
class CourseTest : public ::testing::Test {
protected:
    // options() reads analyticsDir while the game is being constructed, so analyticsDir must stay
    // declared before game: members are initialised in the order of their declaration.
    CourseTest() : analyticsDir("tw-course"), game(options()) {}

    void SetUp() override {
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        // Both random sources are seeded, and only after the boot, so draws made during start-up
        // cannot change the course the tests see.
        tidewhistle::Game::prng() = ostrane::Random(20261227);
        ostrane::UniformRandom::instance().seed(20261227);
        factory().addEventListener(Constants::EVENT_STAGE_SECTION_POWER_UP_CREATED, &powerUps,
                                   &testsupport::EventCounter::onEvent);
        factory().addEventListener(Constants::EVENT_STAGE_SECTION_HAZARD_CREATED, &hazards,
                                   &testsupport::EventCounter::onEvent);
    }

    HeadlessGameOptions options() {
        HeadlessGameOptions options;
        options.analyticsLog = analyticsDir.path() / "analytics.log";
        return options;
    }

    // Starts a plain run's course and walks it until `count` sections were queued; what each looked like.
    std::vector<Placed> walk(int count) {
        // Holds a record for each section ever queued, including those already disposed of, and so
        // keeps growing while the queue itself stays at three.
        std::vector<Placed> placed;
        level().clear();
        level().update();
        level().setupStart(1, 1200, 0);
        buildAndRecord(placed);
        // Each turn takes the oldest section through its life and frees one place, which
        // buildAndRecord fills. The first call queues 3 sections, so walk(8) takes five turns. The
        // loop ends only if the section left behind really is disposed of.
        while (static_cast<int>(placed.size()) < count) {
            StageSection* oldest = level().getSection(0);
            // A copy, because the box is still needed to aim past the section.
            const Rectangle box = oldest->boundingBox();
            aim({box.x, box.y, box.width, box.height});
            level().update();   // switched on
            const Rectangle player{box.x + box.width / 2, box.y + box.height / 2, 80, 120};
            testsupport::reportPlayer(gameplay(), player.x, player.y, player);
            level().update();   // updated
            // The view starts one unit beyond the right edge, so it no longer touches the section.
            aim({box.right() + 1, box.y, 10, box.height});
            level().update();   // left behind and disposed of
            buildAndRecord(placed);
        }
        return placed;
    }

    void buildAndRecord(std::vector<Placed>& placed) {
        // Tops the queue up to three, one section at a time, so that the rise in each counter
        // belongs to a single section. With one section queued it adds two; a counter going from 4
        // to 5 records 1 for the section just added.
        for (int before = static_cast<int>(level().sections().size()); before < 3; ++before) {
            const int powerUpsBefore = powerUps.count;
            const int hazardsBefore = hazards.count;
            level().addSection();
            const StageSection* section = level().sections().back();
            placed.push_back({section->id(), section->type(), section->position().x, section->position().y,
                              section->width(), powerUps.count - powerUpsBefore, hazards.count - hazardsBefore});
        }
    }

    void aim(const Rectangle& view) { testsupport::aim(gameplay().camera(), view); }

    // The leading :: is needed: inside the class the plain name would find this member, which
    // takes no arguments, instead of the free function.
    std::vector<std::string> analyticsEvents() { return ::analyticsEvents(analyticsDir.path() / "analytics.log"); }

    testsupport::TemporaryDirectory analyticsDir;
    HeadlessGame game;
    // Reached once the game has made them in its start-up order.
    LevelManager& level() { return LevelManager::instance(); }
    StageSectionFactory& factory() { return StageSectionFactory::instance(); }
    GameplayManager& gameplay() { return GameplayManager::instance(); }
    testsupport::EventCounter powerUps;
    testsupport::EventCounter hazards;
};

TEST_F(CourseTest, TheFirstTwentySectionsFollowOneAnotherWithTheirContentAndNoIncident) {
    const std::vector<Placed> placed = walk(20);
    ASSERT_GE(placed.size(), 20u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& section = placed[i];
        EXPECT_EQ(section.id, static_cast<int>(i) + 1);
        EXPECT_EQ(section.y, 0);
        // The first section has none before it to measure from, so only its fixed start is
        // checked.
        if (i == 0) {
            EXPECT_EQ(section.x, 1200) << "a plain start";
            continue;
        }
        const Placed& before = placed[i - 1];
        // Each section starts where the last one ends plus the gap for that pair of types: one at
        // 1200 that is 1000 wide, with a gap of 0, is followed by one at 2200.
        EXPECT_EQ(section.x, before.x + before.width + LevelManager::switchGap(section.type, before.type))
            << "section " << section.id;
        EXPECT_TRUE(section.type != Constants::SECTION_TYPE_RUN && section.type != Constants::SECTION_TYPE_RUN_CHASED)
            << "the run mode is locked: section " << section.id;
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(placed[static_cast<std::size_t>(i)].type, Constants::SECTION_TYPE_SWING);
    // A power-up every eighth section, the first stage's gap and the second's; no hazard before section 5.
    std::set<int> withPowerUp;
    for (const Placed& section : placed) {
        if (section.powerUps > 0) withPowerUp.insert(section.id);
        // The set only knows which sections had a power-up, so two in the same section would go
        // unnoticed without this limit.
        EXPECT_LE(section.powerUps, 1);
        if (section.id < 5) {
            EXPECT_EQ(section.hazards, 0) << "section " << section.id;
        }
    }
    EXPECT_EQ(withPowerUp, (std::set<int>{8, 16}));
    // rfind with position 0 only tests the beginning of the string, so this fails for an event of
    // any kind whose name starts with INCIDENT.
    for (const std::string& event : analyticsEvents())
        EXPECT_EQ(event.rfind("INCIDENT", 0), std::string::npos) << event;
}

TEST_F(CourseTest, ClearingTheCourseReturnsEverythingToItsPool) {
    ostrane::ObjectPool<tidewhistle::Token>& coins = *factory().tokenPool(Constants::TOKEN_COIN_GOLD);
    walk(8);
    // Proves that the pool was drawn from; without it, the comparisons after clearing could pass
    // on a course that never held a coin.
    EXPECT_LT(coins.available(), coins.size()) << "the queued sections hold coins";
    level().clear();
    EXPECT_TRUE(level().sections().empty());
    EXPECT_EQ(factory().sectionPool().available(), factory().sectionPool().size());
    EXPECT_EQ(factory().tokenGroupPool().available(), factory().tokenGroupPool().size());
    EXPECT_EQ(factory().ropePool().available(), factory().ropePool().size());
    EXPECT_EQ(coins.available(), coins.size());
}

// The schedules of dat08: speed 1 at 0 s, 1.05 at 30 s, 1.15 at 90 s, 1.7 from 720 s on; zoom 1, 1, 0.98, 0.88.
TEST_F(CourseTest, TheMultipliersFollowTheSchedulesOverGameplayTime) {
    struct Case {
        double time;
        double speed;
        double zoom;
    };
    // Values between two steps are interpolated: 15 s is halfway from 1 to 1.05, so 1.025, and 60
    // s is halfway from 1.05 to 1.15, so 1.1, with zoom halfway from 1 to 0.98. Before 0 s the
    // first slope runs on backwards, giving 0.95 at -30 s; after 720 s the last values hold.
    const Case cases[] = {{-30, 0.95, 1},  {0, 1, 1},        {15, 1.025, 1},
                          {60, 1.1, 0.99}, {720, 1.7, 0.88}, {5000, 1.7, 0.88}};
    for (const Case& c : cases) {
        // Clearing resets the schedule. Otherwise a case could be answered from a step that an
        // earlier one had already reached.
        level().clear();
        gameplay().time().setTime(c.time);
        level().update();
        EXPECT_NEAR(level().speedMultiplier(), c.speed, 1e-9) << c.time;
        EXPECT_NEAR(level().zoomMultiplier(), c.zoom, 1e-9) << c.time;
    }
    // After 720 s the clock goes back to 15 s without a clear in between, and the speed stays at
    // 1.7 instead of returning to 1.025.
    level().clear();
    gameplay().time().setTime(720);
    level().update();
    gameplay().time().setTime(15);
    level().update();
    EXPECT_EQ(level().speedMultiplier(), 1.7) << "the schedule only moves forward until the course is cleared";
}

TEST_F(CourseTest, AMissingNextSectionIsAnIncidentAndPlacesOneMore) {
    level().clear();
    level().setupStart(1, 1200, 0);
    level().build();
    ASSERT_EQ(level().sections().size(), 3u);
    StageSection* last = level().sections().back();
    // The last of three queued sections has no successor, so asking for one places a fourth and
    // logs the first incident.
    StageSection* next = level().getNextSection(last);
    ASSERT_EQ(level().sections().size(), 4u);
    EXPECT_EQ(next, level().sections().back());
    EXPECT_EQ(level().getNextSection(level().getSection(1)), level().getSection(2))
        << "a queued next section is no incident";
    // With four queued the limit is reached: the last section gets itself back and nothing is
    // placed, yet it is logged as well. That makes two incidents in all, as the lookup between
    // sections 1 and 2 logs none.
    EXPECT_EQ(level().getNextSection(level().sections().back()), level().sections().back())
        << "four queued: none placed";
    EXPECT_EQ(level().sections().size(), 4u);
    const std::vector<std::string> events = analyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "INCIDENT_C"), 2);
}

// The pixels of a PNG that differ from one colour, as a share of all.
double shareNotOf(const std::filesystem::path& png, SDL_Color colour) {
    // An unreadable picture gives a share of 0, which fails a caller that expects something to be
    // drawn.
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return 0;
    // RGBA32 fixes the byte order to red, green, blue, alpha on any platform, which the offsets
    // below depend on.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int differing = 0;
    for (int y = 0; y < pixels->h; ++y) {
        // Rows are found by the pitch, since a surface may pad its rows beyond 4 bytes per pixel.
        const auto* row =
            static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
        // Each comparison adds 0 or 1, and alpha is ignored: 2 differing pixels out of 8 give
        // 0.25.
        for (std::ptrdiff_t x = 0; x < pixels->w; ++x)
            differing += row[4 * x] != colour.r || row[4 * x + 1] != colour.g || row[4 * x + 2] != colour.b;
    }
    const double share = static_cast<double>(differing) / (pixels->w * pixels->h);
    SDL_FreeSurface(pixels);
    return share;
}

// The first section of a course, seen whole on the desktop screen over a plain sky: its background pictures, the
// ropes and tokens that the view shows. The picture stays in the temporary directory to be looked at.
TEST_F(CourseTest, APlacedSectionIsDrawnWithItsBackgroundRopesAndTokens) {
    level().clear();
    level().setupStart(1, 0, 0);
    level().build();
    const Rectangle box = level().getSection(0)->boundingBox();
    // Fits the section's height to 640 pixels. A box 1280 high gives 0.5, and the view is then
    // 1136 / 0.5 = 2272 units wide.
    const double scale = 640 / box.height;
    aim({box.x, box.y, 1136 / scale, box.height});
    level().update();
    const Rectangle farAway{-1e6, -1e6, 1, 1};   // no token is met
    testsupport::reportPlayer(gameplay(), farAway.x, farAway.y, farAway);
    level().update();
    EXPECT_GT(gameplay().actionContainer().numChildren(), 2) << "ropes and tokens in view are shown";
    EXPECT_EQ(gameplay().levelBackgroundContainer().numChildren(), 3) << "every queued section's background";

    // Must be the same colour as the backdrop, 0xC9E6FF, or the bare sky would count as drawn.
    const SDL_Color sky{201, 230, 255, 255};
    platform::scene::Sprite world;
    platform::scene::Quad backdrop(1136, 640, 0xC9E6FF);
    platform::scene::Sprite course;
    course.setScaleX(scale);
    course.setScaleY(scale);
    // Brings the top left corner of the section to the stage's origin; the offset is scaled
    // because it applies outside the container's own scale.
    course.setX(-box.x * scale);
    course.setY(-box.y * scale);
    // The background goes in first so that ropes and tokens are drawn over it.
    course.addChild(&gameplay().levelBackgroundContainer());
    course.addChild(&gameplay().actionContainer());
    world.addChild(&backdrop);
    world.addChild(&course);
    platform::scene::Stage& stage = ostrane::Ostrane::instance().stage();
    stage.addChild(&world);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const auto screen =
        platform::runtime::DeviceWindow::openOffscreen(*platform::runtime::DeviceProfile::byName("desktop"));
    ASSERT_TRUE(screen);
    {
        platform::scene::SdlRenderBackend backend(screen->renderer());
        stage.render(backend);
        const std::filesystem::path shot = std::filesystem::temp_directory_path() / "tw-course-section.png";
        ASSERT_TRUE(screen->capture(shot));
        // More than one pixel in a hundred must differ from the sky; at 1136 by 640 that is over
        // 7270 of 727040.
        EXPECT_GT(shareNotOf(shot, sky), 0.01) << "the section's pictures, ropes and tokens stand on the sky: " << shot;
    }
    // The stage and the two containers outlive the local sprites, so they are detached before
    // those go out of scope.
    stage.removeChild(&world);
    course.removeChild(&gameplay().actionContainer());
    course.removeChild(&gameplay().levelBackgroundContainer());
}

}   // namespace
