#include "../support/TemporaryDirectory.h"
#include "AnalyticsLog.h"
#include "AutoPlayer.h"
#include "HeadlessGame.h"

#include "ostrane/Ostrane.h"
#include "ostrane/Random.h"
#include "ostrane/UniformRandom.h"
#include "platform/codec/DataReader.h"
#include "platform/scene/Stage.h"
#include "tidewhistle/App.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/billing/BillingManager.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/MainLoop.h"
#include "tidewhistle/gameplay/Chasers.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/HUDManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/log/Logger.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/states/GameStateManager.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/util/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace tidewhistle;
using GM = GameplayManager;

namespace {

// The real game in a seeded run, watched and prodded frame by frame.
class RunRulesTest : public ::testing::Test {
protected:
    RunRulesTest() : analyticsDir("tw-run-rules"), game(options()) {}

    void SetUp() override {
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        Game::prng() = ostrane::Random(20261228);
        ostrane::UniformRandom::instance().seed(20261228);
        startRun();
    }

    HeadlessGameOptions options() {
        HeadlessGameOptions options;
        options.analyticsLog = analyticsDir.path() / "analytics.log";
        return options;
    }

    void startRun() {
        GameStateManager::instance().setState(Constants::GAME_STATE_GAMEPLAY);
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
    }

    static GM& run() { return GM::instance(); }
    static double px() { return run().playerAvatar().x(); }

    // Frames until the condition holds, checked before each; false when it does not within the limit.
    bool until(const std::function<bool()>& done, int frameLimit = 1200) {
        for (int i = 0; i < frameLimit; ++i) {
            if (done()) return true;
            game.frame();
        }
        return done();
    }
    bool untilState(int states, int frameLimit = 1200) {
        return until([states] { return (run().playState() & states) != 0; }, frameLimit);
    }

    int count(std::string_view event) const {
        const std::vector<std::string> events = analyticsEvents(analyticsDir.path() / "analytics.log");
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    testsupport::TemporaryDirectory analyticsDir;
    HeadlessGame game;
};

TEST_F(RunRulesTest, TheOpeningWalksToTheDecksEndAndLeapsForTheFirstRope) {
    EXPECT_EQ(run().playState(), GM::STATE_STARTING);
    EXPECT_EQ(run().runCount(), 1);
    ASSERT_TRUE(untilState(GM::STATE_JUMPING));
    EXPECT_NEAR(px(), 550, 10) << "the jump starts at the end of the deck";
    ASSERT_NE(run().targetRope(), nullptr);
    // From the opening the jump counts as one from a rope: the rope is met at half its top speed.
    EXPECT_NEAR(run().playerVelocity().x, 0.5 * run().targetRope()->maximumVelocity(), 1e-9);
}

// A press counts from 500 before the meet point to 120 past it; held or not, one made earlier does not.
TEST_F(RunRulesTest, APressCountsOnlyInsideTheGrabWindow) {
    ASSERT_TRUE(untilState(GM::STATE_JUMPING));
    std::vector<std::pair<double, bool>> presses;   // the player's distance past the meet point, whether it counted
    while (run().playState() == GM::STATE_JUMPING) {
        const double d = px() - run().meetPoint().x;
        run().controlGrab();
        presses.emplace_back(d, run().pressedGrabTimely());
        run().setPressedGrabTimely(false);
        game.frame();
    }
    ASSERT_GT(presses.size(), 10u);
    for (const auto& [d, counted] : presses) EXPECT_EQ(counted, d >= -500 && d <= 120) << "at " << d;
    EXPECT_TRUE(run().playState() & (GM::STATE_MISS_GRAB | GM::STATE_DIED)) << "never held, the rope is missed";
}

// The finger on the screen reaches the run through the backdrop, under the HUD and the world.
TEST_F(RunRulesTest, AFingerOnTheScreenPressesAndReleases) {
    ASSERT_TRUE(until([] { return run().playState() == GM::STATE_JUMPING && px() > run().meetPoint().x - 400; }));
    game.app().onTouch(platform::runtime::TouchPhase::Began, 600, 400);
    EXPECT_TRUE(run().pressedGrabTimely());
    game.app().onTouch(platform::runtime::TouchPhase::Ended, 600, 400);
    EXPECT_FALSE(run().pressedGrabTimely());
}

TEST_F(RunRulesTest, AHeldPressCatchesTheRopeAtTheStartOfTheSnapWindow) {
    ASSERT_TRUE(until([] { return run().playState() == GM::STATE_JUMPING && px() > run().meetPoint().x - 400; }));
    run().controlGrab();
    const Rope* rope = run().targetRope();
    const double meetX = run().meetPoint().x;
    double caughtAt = 0;
    ASSERT_TRUE(until([&] {
        caughtAt = px() - meetX;
        return run().playState() == GM::STATE_GRABBING;
    }));
    EXPECT_GE(caughtAt, -120 - 20) << "caught within the last sub-step's reach of the window";
    EXPECT_LE(caughtAt, -120 + 20);
    EXPECT_EQ(run().currentRope(), rope) << "the caught rope's section is the current one";
}

// Let go on the back swing, the player holds on unless the rope is in the last third; on the forward swing it jumps.
TEST_F(RunRulesTest, AReleaseCountsOnTheForwardSwingAndAtTheEndOfTheBackSwing) {
    ASSERT_TRUE(untilState(GM::STATE_JUMPING));
    run().setPressedGrabTimely(true);
    ASSERT_TRUE(untilState(GM::STATE_GRABBING));
    run().chasers().setHunting(true, false, 60);   // the machine's swing ambush comes only while it does not hunt
    const Rope* rope = run().currentRope();
    const auto releaseWhen = [&](const std::function<bool(double share)>& backSwingAt) {
        return until([&] {
            const double share = (rope->startAngle() + rope->currentAngle()) / rope->startAngle();
            return rope->angularDifferential() < 0 && backSwingAt(share);
        });
    };
    ASSERT_TRUE(releaseWhen([](double share) { return share > 0.5 && share < 1.5; }));
    run().controlUngrab();
    EXPECT_EQ(run().playState(), GM::STATE_GRABBING) << "the middle of the back swing is ignored";
    ASSERT_TRUE(until([&] { return rope->angularDifferential() > 0; }));
    run().controlUngrab();
    EXPECT_EQ(run().playState() & (GM::STATE_JUMPING | GM::STATE_MOVING_TRANSITION_SWING_RUN), run().playState());
    EXPECT_GT(run().playerVelocity().x, 0) << "a release jumps forwards";
}

// Without input: the missed rope, the fall, one splash, the end 1.5 s later, the level end and a restart.
TEST_F(RunRulesTest, AMissedRopeEndsTheRunOnceAndTheLevelEndRestartsIt) {
    GameStatsManager::instance().addGoldValue(120);
    BillingManager& billing = BillingManager::instance();
    const int before = billing.standardCurrencyCredits();
    ASSERT_TRUE(untilState(GM::STATE_DIED));
    EXPECT_EQ(billing.standardCurrencyCredits(), before + 120) << "the run's gold is credited at the death";
    ASSERT_TRUE(until([] { return run().playerAvatar().y() > GM::MAXIMUM_SECTION_HEIGHT; }));
    int framesToEnd = 0;
    ASSERT_TRUE(until([&] {
        ++framesToEnd;
        return count(Constants::FLURRY_EVENT_PLAY_RUN_END) > 0;
    }));
    const double seconds = framesToEnd / platform::runtime::Runtime::instance().frameRate();
    EXPECT_NEAR(seconds, GM::DIE_DELAY, 0.05) << "the end follows the splash";
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_LEVEL_END));
    game.frames(240);
    EXPECT_EQ(count(Constants::FLURRY_EVENT_PLAY_RUN_END), 1);

    const nlohmann::ordered_json end = [&] {
        for (const auto& line : analyticsLines(analyticsDir.path() / "analytics.log"))
            if (line.value("event", "") == Constants::FLURRY_EVENT_PLAY_RUN_END) return line["params"];
        return nlohmann::ordered_json();
    }();
    const GameStatsManager& stats = GameStatsManager::instance();
    EXPECT_EQ(end["goldValue"], 250) << "120 rounded up to a multiple of 250";
    EXPECT_EQ(end["distance"], Util::roundUpNearest(stats.runDistance(), 250));
    EXPECT_EQ(end["time"], Util::roundUpNearest(stats.runTime(), 30));

    GameStateManager::instance().setState(Constants::GAME_STATE_GAMEPLAY, {{"restart", true}});   // its play button
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
    EXPECT_EQ(run().runCount(), 2);
    EXPECT_EQ(run().playState(), GM::STATE_STARTING);
}

// A hazard strikes within 150 of the player, unless the boost shields it; the second chance takes the blow.
TEST_F(RunRulesTest, AHazardStrikesWithinReachUnlessThePlayerIsProtected) {
    struct Case {
        const char* name;
        double distance;
        int protection;   // a power-up id, or -1
        bool dies;
        bool tokenStaysActive;
    };
    const Case cases[] = {
        {"just beyond reach", 150.5, -1, false, true},
        {"boosting", 100, Constants::POWER_UP_BOOST, false, true},
        {"second chance", 100, Constants::POWER_UP_SECOND_CHANCE, false, false},
        {"at the edge of reach", 150, -1, true, false},
    };
    ASSERT_TRUE(untilState(GM::STATE_JUMPING));
    std::unique_ptr<platform::scene::MovieClip> clip = ClipFactory::instance().createObject("TOKEN_PIRATE_1");
    Token hazard;
    hazard.setGraphic(std::move(clip));
    hazard.setTargetType(Constants::TOKEN_TYPE_HAZARD);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.protection >= 0) PowerUpManager::instance().getPowerUp(c.protection)->setEnabled(true);
        hazard.setEnabled(true);
        hazard.setX(px() + c.distance);
        hazard.setY(run().playerAvatar().y());
        LevelManager::instance().dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, &hazard);
        EXPECT_EQ(run().died(), c.dies);
        EXPECT_EQ(hazard.enabled(), c.tokenStaysActive);
        if (c.protection >= 0) PowerUpManager::instance().getPowerUp(c.protection)->setEnabled(false);
    }
}

// A player lost below the world ends the run at once, is credited as at a death, and the incident is logged. A run
// told that the boost is on never counts a missed rope; without the boost's own rope play the player passes the rope
// and flies its arc down into the sea.
TEST_F(RunRulesTest, APlayerLostBelowTheWorldEndsTheRunWithItsCredit) {
    ASSERT_TRUE(untilState(GM::STATE_JUMPING));
    PowerUp shield;
    shield.init(platform::codec::DataReader(nlohmann::ordered_json{{"id", Constants::POWER_UP_BOOST}}, "test"));
    PowerUpManager::instance().dispatchEventWith(Constants::EVENT_POWER_UP_ENABLED, &shield);
    GameStatsManager::instance().addGoldValue(40);
    BillingManager& billing = BillingManager::instance();
    const int before = billing.standardCurrencyCredits();
    ASSERT_TRUE(until([] { return run().playerAvatar().y() > GM::LOST_BELOW_Y; }));
    game.frames(3);
    EXPECT_EQ(count(Constants::FLURRY_EVENT_INCIDENT_A), 1);
    EXPECT_EQ(count(Constants::FLURRY_EVENT_PLAY_RUN_END), 1);
    EXPECT_EQ(billing.standardCurrencyCredits(), before + 40);
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_LEVEL_END));
}

// The game at its main menu, the run not yet started.
class FirstRunTest : public RunRulesTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        game.frames(60);   // past the menu's first half second, whose frame rate is not the game's
    }
    static bool started() {
        for (const LogEntry* entry : Logger::instance().entries())
            if (entry->id == GM::NAME && entry->message == "start") return true;
        return false;
    }
};

TEST_F(FirstRunTest, OnlyTheFirstRunAfterLaunchStandsStillAtItsStart) {
    GameStateManager::instance().setState(Constants::GAME_STATE_GAMEPLAY);
    ASSERT_TRUE(until(started));
    const double walkStart = px();
    const int subStepsPerFrame = MainLoop::cut(1 / platform::runtime::Runtime::instance().frameRate(),
                                               MainLoop::stepLengthFor(App::instance().appFrameRate()))
                                     .count;
    int stillFrames = 0;
    ASSERT_TRUE(until([&] {
        if (run().time().time() > 0) return true;
        EXPECT_EQ(px(), walkStart);
        ++stillFrames;
        return false;
    }));
    EXPECT_NEAR(stillFrames * subStepsPerFrame, GM::FIRST_RUN_SKIPPED_UPDATES, subStepsPerFrame);
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));

    GameStateManager::instance().pushState(Constants::GAME_STATE_INGAME_MENU);
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_INGAME_MENU));
    GameStateManager::instance().setState(Constants::GAME_STATE_GAMEPLAY, {{"restart", true}});
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
    const double restartedAt = run().time().time();
    game.frame();
    EXPECT_GT(run().time().time(), restartedAt) << "a restart moves at once";
}

// Head starts owned in the save: every kind is used once, and a stock below zero reads as none.
TEST_F(RunRulesTest, StartAheadsInTheSaveAreUsedOneOfEachAndNeverBelowZero) {
    ASSERT_GE(run().startAheads().size(), 2u);
    nlohmann::ordered_json save = {
        {"gameplay",
         {{"gameModeRunUnlocked", false},
          {"startAheads",
           {{{"id", 0}, {"quantity", -5}}, {{"id", 1}, {"quantity", 2}}, {{"id", 99}, {"quantity", 1}}}}}}};
    run().readSave(save);
    EXPECT_EQ(run().startAheads()[0].consumableQuantity, 0);
    EXPECT_EQ(run().startAheads()[1].consumableQuantity, 2);

    GameStateManager::instance().pushState(Constants::GAME_STATE_INGAME_MENU);
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_INGAME_MENU));
    GameStateManager::instance().setState(Constants::GAME_STATE_GAMEPLAY, {{"restart", true}});
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
    EXPECT_EQ(run().startAheads()[0].consumableQuantity, 0);
    EXPECT_EQ(run().startAheads()[1].consumableQuantity, 1);
    EXPECT_DOUBLE_EQ(GameStatsManager::instance().runDistance(), run().startAheads()[1].distance);
    // It runs on the first section's ground, or leaps into a first section without any, once the countdown is over.
    const int started = run().playState();
    EXPECT_TRUE(started & (GM::STATE_RUNNING | GM::STATE_JUMPING | GM::STATE_MOVING_TRANSITION_SWING_RUN)) << started;
    const double x = px();
    ASSERT_TRUE(until([x] {
        EXPECT_EQ(px(), x) << "frozen under the countdown";
        return !HUDManager::instance().countingDown();
    }));
    ASSERT_TRUE(until([x] { return px() > x; }, 3));
    run().setPressedGrabTimely(true);
    game.frames(static_cast<int>(2 * platform::runtime::Runtime::instance().frameRate()));
    EXPECT_FALSE(run().died());
    EXPECT_EQ(count(Constants::FLURRY_EVENT_INCIDENT_A), 0);
}

}   // namespace

// ---- The chasers

double tolerance();

// The flying machine's shots as a test sees them: when each ray started and ended on the gameplay clock, how long
// a hit ray was, and when the charge bar began to fill.
class ChasersTest : public RunRulesTest {
protected:
    void SetUp() override {
        RunRulesTest::SetUp();
        Chasers& chasers = run().chasers();
        chasers.addEventListener(Constants::EVENT_CAPTURE_RAY_HIT, this, &ChasersTest::onHit);
        chasers.addEventListener(Constants::EVENT_CAPTURE_RAY_FINISHED_FIRING, this, &ChasersTest::onFinished);
    }

    void onHit(platform::scene::Event& event) {
        hitTimes.push_back(run().time().time());
        if (const auto* ray = event.data<platform::scene::MovieClip>()) hitRayLengths.push_back(ray->width());
    }
    void onFinished(platform::scene::Event&) {
        finishedTimes.push_back(run().time().time());
        stateAtShotEnd = run().playState();
    }

    // Catches the first rope, held.
    void hangOnFirstRope() {
        ASSERT_TRUE(untilState(GM::STATE_JUMPING));
        run().setPressedGrabTimely(true);
        ASSERT_TRUE(untilState(GM::STATE_GRABBING));
    }

    // Brings the machine in far below the player, where its rays miss, and sets it hunting.
    void huntFromBelow(double delay) {
        Chasers& chasers = run().chasers();
        run().actionContainer().addChild(&chasers);
        chasers.setPosition(px() - 400, run().playerAvatar().y() + 700);
        chasers.setEnabled(true);
        chasers.setHunting(true, false, delay);
    }

    // Frames for the given time, noting the times at which the bar starts filling, a ray starts and a ray ends.
    void watch(double seconds) {
        const double frameTime = 1 / platform::runtime::Runtime::instance().frameRate();
        double progress = run().chasers().conjureProgress();
        bool firing = run().chasers().firing();
        for (double t = 0; t < seconds; t += frameTime) {
            game.frame();
            now += frameTime;
            const Chasers& chasers = run().chasers();
            const double p = chasers.conjureProgress();
            if (p > 0 && (progress == 0 || p < progress)) fillStarts.push_back(now);
            progress = p;
            if (chasers.firing() != firing) (firing ? rayEnds : rayStarts).push_back(now);
            firing = chasers.firing();
        }
    }

    double now = 0;
    std::vector<double> fillStarts, rayStarts, rayEnds;           // seen once a frame
    std::vector<double> hitTimes, hitRayLengths, finishedTimes;   // as the events come, on the gameplay clock
    int stateAtShotEnd = 0;

    // Holds on to the first rope until the machine strikes; the ray lasts rayTime, and at its end the player is in
    // stateAfter.
    void ambush(double rayTime, int stateAfter, bool secondChance = false) {
        hangOnFirstRope();
        if (secondChance) PowerUpManager::instance().getPowerUp(Constants::POWER_UP_SECOND_CHANCE)->setEnabled(true);
        watch(6);
        ASSERT_EQ(hitRayLengths.size(), 1u);
        EXPECT_NEAR(hitRayLengths[0], 270, 1e-6);
        ASSERT_EQ(finishedTimes.size(), 1u);
        EXPECT_NEAR(finishedTimes[0] - hitTimes[0], rayTime, 0.02) << "within a sub-step";
        EXPECT_TRUE(stateAtShotEnd & stateAfter) << stateAtShotEnd;
    }
};

// Two frames of the headless game, the tolerance of a time seen once a frame.
double tolerance() {
    return 2 / platform::runtime::Runtime::instance().frameRate();
}

// Set hunting with a delay of 1 s: the bar fills over 2 s of the level's scaled time, a missing ray lasts 0.7 s,
// and 2 s later the next charge begins without delay.
TEST_F(ChasersTest, AHuntRepeatsChargeShotAndIntervalOnItsTimings) {
    hangOnFirstRope();
    huntFromBelow(1);
    watch(8.5);
    const double scaled = 1 / LevelManager::instance().speedMultiplier();
    ASSERT_EQ(fillStarts.size(), 2u);
    ASSERT_EQ(rayStarts.size(), 2u);
    ASSERT_EQ(rayEnds.size(), 2u);
    struct Case {
        const char* name;
        double from, to, expected;
    };
    for (const Case& c :
         {Case{"the delay", 0, fillStarts[0], 1 * scaled}, Case{"a charge", fillStarts[0], rayStarts[0], 2 * scaled},
          Case{"a ray", rayStarts[0], rayEnds[0], 0.7}, Case{"the interval", rayEnds[0], fillStarts[1], 2},
          Case{"the next charge", fillStarts[1], rayStarts[1], 2 * scaled}})
        EXPECT_NEAR(c.to - c.from, c.expected, tolerance()) << c.name;
    EXPECT_TRUE(hitRayLengths.empty()) << "every ray passed far above the player";
    EXPECT_EQ(finishedTimes.size(), 2u) << "each shot ends with its event";
    EXPECT_EQ(run().playState(), GM::STATE_GRABBING);
}

// Called off during a charge, the machine still fires that charge, but charges no more.
TEST_F(ChasersTest, StoppingTheHuntLetsTheRunningChargeFireAndNoOther) {
    hangOnFirstRope();
    huntFromBelow(0);
    watch(1);
    run().chasers().setHunting(false);
    watch(6);
    ASSERT_FALSE(rayStarts.empty());
    EXPECT_NEAR(rayStarts[0], 2 / LevelManager::instance().speedMultiplier(), tolerance());
    EXPECT_EQ(fillStarts.size(), 1u) << "no charge after the shot (the swing ambush may fire without one)";
}

// A charge that completes where no shot is allowed (in the air between ropes) stands down without a shot or an event,
// and nothing follows.
TEST_F(ChasersTest, AChargeThatEndsInTheAirStandsDown) {
    hangOnFirstRope();
    const Rope* rope = run().currentRope();
    ASSERT_TRUE(until([&] { return rope->angularDifferential() > 0 && rope->currentAngle() < 0; }));
    run().controlUngrab();
    ASSERT_EQ(run().playState(), GM::STATE_JUMPING);
    huntFromBelow(0);
    watch(5);
    EXPECT_TRUE(rayStarts.empty());
    EXPECT_TRUE(finishedTimes.empty());
    EXPECT_EQ(fillStarts.size(), 1u);
    EXPECT_FALSE(run().chasers().firing());
}

// Held through the back swing, the machine rises behind the player and fires at once: 270 units to the player, a
// hit every time. The caught player hangs in the ray until it ends and then falls; the second chance breaks free,
// and its ray is shorter.
TEST_F(ChasersTest, TheSwingAmbushAlwaysHitsAndTheCaptureEndsTheRunWhenTheRayEnds) {
    ambush(0.7, GM::STATE_DIED);
}

TEST_F(ChasersTest, TheSecondChanceBreaksFreeOfTheSwingAmbush) {
    ambush(0.3, GM::STATE_JUMPING, true);
    EXPECT_FALSE(PowerUpManager::instance().isPowerUpActive(Constants::POWER_UP_SECOND_CHANCE)) << "it is used up";
    EXPECT_FALSE(run().chasers().enabled());
}

// ---- Flight

// Plays with the automatic player until the player flies a plain flight section, then hands over.
bool flyWithTheAutomaticPlayer(HeadlessGame& game) {
    AutoPlayer player(game.app());
    for (int frame = 0; frame < 60 * 240; ++frame) {
        if (GM::instance().playState() == GM::STATE_FLYING) return true;
        player.play();
        game.frame();
    }
    return false;
}

double stageHeight() {
    return ostrane::Ostrane::instance().stage().stageHeight();
}

// On the desktop the touch's height is the tilt: the middle of the screen holds the height, above climbs and below
// dives, in proportion, at 300 per second at full tilt, faster as the course speeds up.
TEST_F(RunRulesTest, TheTouchsHeightSteersTheMountInProportion) {
    ASSERT_TRUE(flyWithTheAutomaticPlayer(game));
    for (const double tilt : {0.0, -0.5, 0.25, 0.0}) {
        game.app().onTouch(platform::runtime::TouchPhase::Hover, 300,
                           static_cast<float>(stageHeight() / 2 * (1 + tilt)));
        game.frames(2);
        const double expected = tilt * GM::REFERENCE_FLIGHT_VELOCITY_Y * LevelManager::instance().speedMultiplier();
        EXPECT_NEAR(run().playerVelocity().y, expected, 1e-9) << tilt;
    }
}

// Past the band's top edge the climb is braked at 600 per second squared down to nothing, the limit blinks, and the
// player hangs there while it still steers up; steering down flies back into the band.
TEST_F(RunRulesTest, TheBandsEdgeBrakesTheClimbAndHoldsThePlayerWhileItPushesOut) {
    ASSERT_TRUE(flyWithTheAutomaticPlayer(game));
    const auto steer = [&](double tilt) {
        game.app().onTouch(platform::runtime::TouchPhase::Hover, 300,
                           static_cast<float>(stageHeight() / 2 * (1 + tilt)));
    };
    steer(-1);
    ASSERT_TRUE(until([] { return run().playerAvatar().y() < GM::FLIGHT_UPPER_LIMIT; }, 600));
    double vy = run().playerVelocity().y;
    ASSERT_LT(vy, 0);
    for (int frame = 0; frame < 30 && run().playerVelocity().y < 0; ++frame) {
        game.frame();
        EXPECT_GE(run().playerVelocity().y, vy) << "braked, never pushed further";
        vy = run().playerVelocity().y;
    }
    game.frames(30);
    EXPECT_EQ(run().playerVelocity().y, 0) << "held while it pushes out";
    const double heldAt = run().playerAvatar().y();
    game.frames(30);
    EXPECT_EQ(run().playerAvatar().y(), heldAt);
    steer(0.5);
    game.frames(2);
    EXPECT_GT(run().playerVelocity().y, 0);
}

// On a phone the tilt steers, five times the accelerometer's reading (tilting the top up climbs), up to 400 per
// second either way.
TEST(FlightTilt, TheTiltSteersInProportionUpToTheSpeedLimit) {
    HeadlessGameOptions options;
    options.device = "iphone";
    HeadlessGame game(options);
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
    GameStateManager::instance().setState(Constants::GAME_STATE_GAMEPLAY);
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
    ASSERT_TRUE(flyWithTheAutomaticPlayer(game));
    struct Case {
        double tilt;     // the accelerometer's x, in g
        double factor;   // of the reference speed, before the limit
    };
    for (const Case c : {Case{0, 0}, Case{-0.1, 0.5}, Case{0.1, -0.5}, Case{0.3, -1.5}, Case{-0.3, 1.5}}) {
        platform::runtime::Runtime::instance().accelerometer().setTilt(c.tilt);
        game.frames(6);   // a sample comes 15 times a second
        const double speed = c.factor * GM::REFERENCE_FLIGHT_VELOCITY_Y * LevelManager::instance().speedMultiplier();
        EXPECT_NEAR(GM::instance().playerVelocity().y, std::clamp(speed, -GM::MAX_VELOCITY_Y, GM::MAX_VELOCITY_Y), 1e-9)
            << c.tilt;
    }
}
