#include "../support/EventCounter.h"
#include "../support/TemporaryDirectory.h"
#include "AnalyticsLog.h"
#include "AutoPlayer.h"
#include "HeadlessGame.h"
#include "Taps.h"

#include "ostrane/Random.h"
#include "ostrane/UniformRandom.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/level/RopePendulum.h"
#include "tidewhistle/level/StageSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using tidewhistle::Constants;
using tidewhistle::GameplayManager;

namespace {

constexpr std::uint64_t SEED = 20261227;
// A course on which the automatic player crosses every type of section: it still loses some chased flights, where a
// hazard lies under the only escape from the ray.
constexpr std::uint64_t EVERY_TYPE_SEED = 9;
constexpr int FPS = 60;

GameplayManager& run() {
    return GameplayManager::instance();
}

double gameTime() {
    return run().time().time();
}

void seed(std::uint64_t value) {
    tidewhistle::Game::prng() = ostrane::Random(static_cast<std::int64_t>(value));
    ostrane::UniformRandom::instance().seed(value);
}

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t count(const std::vector<std::string>& events, std::string_view name) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
}

std::vector<std::string> incidents(const std::vector<std::string>& events) {
    std::vector<std::string> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [](const std::string& event) { return event.rfind("INCIDENT", 0) == 0; });
    return found;
}

// Where the run stands, for a failure's message.
std::string describeRun(const AutoPlayer& player) {
    std::ostringstream out;
    out << "at " << gameTime() << " s, state " << run().playState() << ", player at (" << run().playerAvatar().x()
        << ", " << run().playerAvatar().y() << "), " << player.sectionsCrossed() << " sections crossed";
    if (const tidewhistle::StageSection* section = run().currentSection())
        out << ", in section " << section->id() << " of type " << section->type() << " (build " << section->buildId()
            << ")";
    return out.str();
}

bool levelEndShown() {
    return HeadlessGame::isCurrent(Constants::GAME_STATE_LEVEL_END);
}

// The real game at its main menu on a seeded course, with its analytics log.
class RunTest : public ::testing::Test {
protected:
    RunTest() : folder("tw-run"), game(options()) {}

    void SetUp() override {
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        seed(SEED);
        run().addEventListener(Constants::EVENT_PLAYER_FALLING, &falls, &testsupport::EventCounter::onEvent);
    }

    HeadlessGameOptions options() {
        HeadlessGameOptions options;
        options.analyticsLog = folder / "analytics.log";
        return options;
    }

    std::vector<std::string> events() { return analyticsEvents(folder / "analytics.log"); }

    // Frames with the player at the controls until the gameplay clock reaches the time or the level end shows.
    void playUntil(AutoPlayer& player, double seconds) {
        while (gameTime() < seconds && !levelEndShown()) {
            player.play();
            game.frame();
        }
    }

    testsupport::TemporaryDirectory folder;
    HeadlessGame game;
    testsupport::EventCounter falls;
};

// With the piers unlocked, every type of section comes up once the course has reached its fourth stage: the player
// crosses them all, the chased ones with the machine's ray firing at it, in at most ten minutes of one run.
TEST_F(RunTest, TheAutomaticPlayerCrossesEveryTypeOfSectionWithoutAnIncident) {
    seed(EVERY_TYPE_SEED);
    run().setModeRunUnlocked(true);
    ASSERT_TRUE(tapPlay(game));
    AutoPlayer player(game.app());
    const std::set<int> everyType{Constants::SECTION_TYPE_SWING, Constants::SECTION_TYPE_FLY,
                                  Constants::SECTION_TYPE_RUN, Constants::SECTION_TYPE_FLY_CHASED,
                                  Constants::SECTION_TYPE_RUN_CHASED};
    while ((player.sectionTypes() != everyType || player.sectionsCrossed() < 20) && gameTime() < 600 &&
           !levelEndShown())
        playUntil(player, gameTime() + 1);
    EXPECT_FALSE(levelEndShown()) << "the run ended " << describeRun(player);
    EXPECT_EQ(player.sectionTypes(), everyType) << describeRun(player);
    EXPECT_EQ(incidents(events()), std::vector<std::string>{});
    EXPECT_EQ(falls.count, 0);
}

TEST_F(RunTest, WithoutATouchTheRunEndsByAMissedRopeAndTheLevelEndRestartsIt) {
    ASSERT_TRUE(tapPlay(game));
    for (int frame = 0; frame < 60 * FPS && !levelEndShown(); ++frame) game.frame();
    ASSERT_TRUE(levelEndShown()) << "state " << run().playState();
    EXPECT_EQ(falls.count, 1) << "the first rope was missed";
    EXPECT_TRUE(run().died());
    EXPECT_EQ(count(events(), "PLAY_RUN_END"), 1u);
    EXPECT_EQ(incidents(events()), std::vector<std::string>{});

    ASSERT_TRUE(tapPlay(game)) << "the level end's play button restarts";
    for (int frame = 0; frame < FPS && run().playState() == GameplayManager::STATE_NULL; ++frame) game.frame();
    EXPECT_EQ(run().playState(), GameplayManager::STATE_STARTING);
    EXPECT_EQ(run().runCount(), 2);
    EXPECT_EQ(count(events(), "PLAY_RUN_END"), 1u);
}

// The jump off a rope at a release angle meets the next rope's end where the solver put it: at the moment the
// player passes the meet point's x (between the two frames around it), the rope's end is there.
TEST_F(RunTest, EveryReleaseAngleMeetsTheNextRopesEndAtTheMeetPoint) {
    const double amplitude = tidewhistle::RopePendulum::AMPLITUDE;
    const double angles[] = {0.3, 0.1, 0, -0.15, -amplitude / 3, -amplitude / 2, -0.6, -0.7};
    std::set<long> speeds;
    for (const double angle : angles) {
        SCOPED_TRACE(angle);
        ASSERT_TRUE(tapPlay(game));
        AutoPlayer player(game.app());
        player.releaseAlwaysAt(angle, 1);
        // Caught the first rope and let go of it: the jump toward the next rope.
        bool held = false;
        while (!(held && run().playState() == GameplayManager::STATE_JUMPING) && !levelEndShown()) {
            held = held || run().playState() == GameplayManager::STATE_GRABBING;
            player.play();
            game.frame();
        }
        ASSERT_FALSE(levelEndShown()) << describeRun(player);
        tidewhistle::Rope* rope = run().targetRope();
        ASSERT_NE(rope, nullptr);
        const platform::scene::Point meet = run().meetPoint();
        speeds.insert(std::lround(run().playerVelocity().x));
        double x = run().playerAvatar().x();
        platform::scene::Point end = rope->grabPoint();
        while (run().playerAvatar().x() < meet.x && run().playState() == GameplayManager::STATE_JUMPING) {
            x = run().playerAvatar().x();
            end = rope->grabPoint();
            game.frame();
        }
        ASSERT_GE(run().playerAvatar().x(), meet.x) << describeRun(player);
        const double share = (meet.x - x) / (run().playerAvatar().x() - x);
        const platform::scene::Point after = rope->grabPoint();
        EXPECT_NEAR(end.x + share * (after.x - end.x), meet.x, 1);
        EXPECT_NEAR(end.y + share * (after.y - end.y), meet.y, 1);
        for (int frame = 0; frame < 30 * FPS && !levelEndShown(); ++frame) game.frame();
        ASSERT_TRUE(levelEndShown()) << "not pressed for, the rope is missed";
    }
    EXPECT_GT(speeds.size(), 2u) << "the releases leave at several speeds";
}

// What one seeded run of the automatic player leaves behind.
struct Recording {
    std::vector<std::string> analytics;   // every line of the log
    std::string save;                     // the stored save's text
    std::vector<CrossedSection> course;
};

Recording playSeeded(std::uint64_t value, double seconds) {
    testsupport::TemporaryDirectory folder("tw-run-seeded");
    HeadlessGameOptions options;
    options.dataDir = folder / "data";
    options.analyticsLog = folder / "analytics.log";
    Recording recording;
    {
        HeadlessGame game(options);
        if (!game.runUntilState(Constants::GAME_STATE_MAIN_MENU)) return recording;
        seed(value);
        if (!tapPlay(game)) return recording;
        AutoPlayer player(game.app());
        while (gameTime() < seconds && !levelEndShown()) {
            player.play();
            game.frame();
        }
        game.app().onDeactivate();   // stores the save
        recording.course = player.course();
    }
    for (const nlohmann::ordered_json& line : analyticsLines(folder / "analytics.log"))
        recording.analytics.push_back(line.dump());
    // The save's check value is sealed with a fresh random IV each time; the save itself must be the same.
    const auto storage = nlohmann::ordered_json::parse(slurp(folder / "data" / "storage.json"), nullptr, false);
    if (storage.is_object() && storage.contains("savegame")) recording.save = storage["savegame"];
    return recording;
}

TEST(RunDeterminism, TheSameSeedPlaysTheSameRunAndADifferentSeedAnotherCourse) {
    const Recording first = playSeeded(SEED, 60);
    const Recording second = playSeeded(SEED, 60);
    ASSERT_GE(first.course.size(), 5u);
    EXPECT_EQ(first.course, second.course);
    EXPECT_EQ(first.analytics, second.analytics);
    EXPECT_FALSE(first.save.empty());
    EXPECT_EQ(first.save, second.save);

    const Recording other = playSeeded(SEED + 1, 60);
    EXPECT_NE(first.course, other.course);
}

}   // namespace
