/*
 * Runs the HUD on a real stage with small test textures and checks what it shows: power-up
 * buttons, alerts for tokens ahead, counters, the countdown and combo pop-ups. The base fixture
 * builds the atlas, the camera and the clock before it initialises the HUD, and derived fixtures
 * add broken data, real power-ups, game states or combos. Two kinds of time are involved:
 * animations and the countdown advance with hud.update, while the alerts refresh on a move event
 * according to the test's clock. Tests find the parts by their child names, so those names matter
 * here.
 */
#include "TestAtlasLibrary.h"
#include "TokenFixture.h"

#include "ostrane/AssetFolder.h"
#include "ostrane/TextManager.h"
#include "ostrane/UniformRandom.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/FeedbackSystem.h"
#include "tidewhistle/hud/HUDManager.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/states/GameStateManager.h"
#include "tidewhistle/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::scene::DisplayObject;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::HUDManager;
using tidewhistle::Token;
using Json = nlohmann::ordered_json;

constexpr int PIRATE = Constants::TOKEN_HAZARD_PIRATE_1;
constexpr int SAW = Constants::TOKEN_HAZARD_SAW_1;
// The view has the HUD's base size, so the HUD's scale on this stage is 1 and its units equal
// stage units.
constexpr double VIEW_WIDTH = 1136;
constexpr double VIEW_HEIGHT = 640;

// The texture names are built from the id and must exist in the atlas that SetUp fills, which
// holds icons and fillers for 0 to 2.
Json powerUp(int id) {
    const std::string n = std::to_string(id);
    return {{"id", id}, {"texture-icon", "icon_" + n}, {"filler", "filler_" + n}, {"fill-color", id}};
}

// Distance alerts at 100 and 250, then every 200 m, three power-up buttons and the alerts of pirates and saws.
const Json DATA = {{"hud",
                    {{"distance-alerts", {{"distance", {100, 250}}, {"post-list-increment", 200}}},
                     {"power-ups", {{"power-up", Json::array({powerUp(0), powerUp(1), powerUp(2)})}}},
                     {"alerts",
                      {{"alert", Json::array({{{"token-id", PIRATE}, {"texture", "alert_pirate"}},
                                              {{"token-id", SAW}, {"texture", "alert_saw"}}})}}}}}};

// The HUD on a stage of the base size over the run's world, seen by a camera of scale 1 whose view starts where a
// test puts it; the ahead alerts refresh on a clock of the test's own.
class HUDManagerTest : public TokenFixture {
protected:
    void SetUp() override {
        blank = platform::scene::Texture::empty(4, 4);
        pools.registerPoolClass<platform::scene::Image>(tidewhistle::Game::POOL_IMAGE, 8,
                                                        static_cast<platform::scene::Texture*>(blank.get()));
        // Sizes matter where a test measures positions: the saw's alert of 62 x 52 is expected to
        // have its pivot at 62, 26.
        library.add("atlas2", {{"hud_powerup_back", 25, 50},
                               {"hud_powerup_button_up", 116, 116},
                               {"hud_powerup_button_down", 116, 116},
                               {"hud_powerup_upgrade_icon", 18, 18},
                               {"hud_consumable_quantity_background", 44, 44},
                               {"long_rope_segment", 10, 10},
                               {"rope_swing_01", 10, 10},
                               {"icon_0", 60, 60},
                               {"icon_1", 60, 60},
                               {"icon_2", 60, 60},
                               {"filler_0", 25, 50},
                               {"filler_1", 25, 50},
                               {"filler_2", 25, 50},
                               {"alert_pirate", 60, 52},
                               {"alert_saw", 62, 52},
                               {"hud_top_bar", 160, 72},
                               {"distance_icon", 44, 44},
                               {"hud_gold_icon", 44, 46},
                               {"hud_black_pearl_icon", 44, 46},
                               {"ingame_menu_button_up", 84, 87},
                               {"ingame_menu_button_down", 84, 87},
                               {"achievement_icon", 56, 64}});
        library.load();
        // The course's factories, which the HUD listens to, make their ropes' clips at once.
        auto ropeClip = [](const char* id) {
            return Json{{"id", id}, {"atlas", "atlas2"}, {"textures-prefix", "rope_swing_"}, {"fps", 10}, {"loop", 0}};
        };
        tidewhistle::ClipFactory::instance().load(
            {{"clips", {{"clip", Json::array({ropeClip("ROPE_SWING_LEFT"), ropeClip("ROPE_SWING_RIGHT")})}}}},
            &tidewhistle::GameAtlases::atlas);
        clock.resume();
        // The camera gets a scale of 1, so a distance in the world is the same distance on the
        // screen, and the expected alert heights are plain differences.
        tidewhistle::Camera& camera = gameplay().camera();
        camera.init(VIEW_WIDTH, VIEW_HEIGHT, 1);
        camera.setX(VIEW_WIDTH / 2);
        camera.setY(VIEW_HEIGHT / 2);
        look(0, 0);
        camera.addControl(gameplay().actionContainer());
        stage.addChild(&camera.harness());
        // Added after the camera's harness, so the HUD is drawn over the world.
        stage.addChild(&hud);
        // The message system has to be initialised before its container is handed to the HUD two
        // lines below.
        tidewhistle::FeedbackSystem::instance().init(clock);
        hud.init(data(), clock);
        hud.addFeedbackContainer(tidewhistle::FeedbackSystem::instance().container());
    }

    // Virtual so that a derived fixture can supply other data. This works because it is called
    // from SetUp; in a constructor the override would not be reached.
    virtual Json data() const { return DATA; }

    static GameplayManager& gameplay() { return GameplayManager::instance(); }

    // The view's top-left corner in the world.
    void look(double left, double top) {
        // The camera aims at the middle of the view, so half the view is added to the corner:
        // look(900, 0) aims at 1468, 320.
        gameplay().camera().setTargetX(left + VIEW_WIDTH / 2);
        gameplay().camera().setTargetY(top + VIEW_HEIGHT / 2);
    }
    // A token of 40 x 40 that the course has just placed.
    Token& create(int id, double x, double y = 500) {
        Token& token = makeToken(40, 40, id, Constants::TOKEN_TYPE_HAZARD);
        token.setX(x);
        token.setY(y);
        // The box is computed after the position is set, since it depends on it, and before the
        // HUD hears of the token.
        token.computeBoundingBox();
        tidewhistle::StageSectionFactory::instance().dispatchEventWith(Constants::EVENT_STAGE_SECTION_HAZARD_CREATED,
                                                                       &token);
        return token;
    }
    // The player moves on at that time of the clock.
    void moveAt(double time) {
        // The clock is set first because the event triggers a refresh only if enough time has
        // passed on it.
        clock.setTime(time);
        gameplay().dispatchEventWith(Constants::EVENT_PLAYER_POSITION_CHANGED);
    }
    // The heights of the alerts on the HUD, lowest first: those of the tokens they mark, as the view shows them.
    std::vector<double> markedHeights() const {
        // The heights equal the tokens' world heights only while the view's top is at 0. They are
        // sorted so that the order of the children does not matter.
        std::vector<double> heights;
        for (const DisplayObject* alert : alerts()) heights.push_back(alert->y());
        std::sort(heights.begin(), heights.end());
        return heights;
    }
    std::vector<const DisplayObject*> alerts() const {
        std::vector<const DisplayObject*> found;
        for (int i = 0; i < hud.numChildren(); ++i)
            if (hud.getChildAt(i)->name() == "aheadAlert") found.push_back(hud.getChildAt(i));
        return found;
    }
    // The button must exist, as the result is dereferenced unchecked. With the broken data further
    // down, id 1 has none.
    DisplayObject& button(int id) const { return *bar().getChildByName("powerUp" + std::to_string(id)); }
    platform::scene::DisplayObjectContainer& bar() const { return *hud.getChildByName("bottomBar")->asContainer(); }

    std::unique_ptr<platform::scene::ConcreteTexture> blank;
    TestAtlasLibrary library;
    tidewhistle::Time clock;
    platform::scene::Stage stage{VIEW_WIDTH, VIEW_HEIGHT};
    HUDManager& hud = HUDManager::instance();
};

using Heights = std::vector<double>;

TEST_F(HUDManagerTest, ShownButtonsLineUpWithoutGapsInTheirOrder) {
    struct Step {
        bool show;
        int id;
        std::map<int, double> xs;   // of the shown buttons
    };
    // Each step builds on the buttons left by the steps before it. The first shown button stands
    // at 80 and each further one 145 to the right, in the order of their ids and not of their
    // showing.
    const Step steps[] = {
        {true, 2, {{2, 80}}},
        {true, 0, {{0, 80}, {2, 225}}},
        {true, 1, {{0, 80}, {1, 225}, {2, 370}}},
        {false, 1, {{0, 80}, {2, 225}}},   // the second of three out of stock
        {false, 0, {{2, 80}}},
        {true, 1, {{1, 80}, {2, 225}}},
    };
    for (const Step& step : steps) {
        if (step.show)
            hud.showPowerUp(step.id, 1);
        else
            hud.hidePowerUp(step.id);
        for (int id = 0; id < 3; ++id) {
            const auto shown = step.xs.find(id);
            // A mismatch ends the test here, because the lookup below is only valid for a button
            // that should be shown.
            ASSERT_EQ(button(id).visible(), shown != step.xs.end()) << "button " << id << " after " << step.id;
            if (shown == step.xs.end()) continue;
            EXPECT_DOUBLE_EQ(button(id).x(), shown->second) << "button " << id << " after " << step.id;
            EXPECT_DOUBLE_EQ(button(id).y(), 57.5);
        }
    }
}

TEST_F(HUDManagerTest, AHiddenButtonPopsInAndAShownOneStandsStraightAtOnce) {
    DisplayObject& magnet = button(0);
    hud.showPowerUp(0, 2);
    EXPECT_TRUE(magnet.visible());
    EXPECT_DOUBLE_EQ(magnet.scaleX(), 0.3);
    EXPECT_NEAR(magnet.rotation(), -3.14159 / 6, 1e-12);
    // The pop-in takes 0.6 seconds: halfway the scale has left 0.3, and after the second half it
    // rests at exactly 1 without rotation.
    hud.update(0.3);
    EXPECT_NE(magnet.scaleX(), 0.3) << "springing";
    hud.update(0.3);
    EXPECT_DOUBLE_EQ(magnet.scaleX(), 1);
    EXPECT_DOUBLE_EQ(magnet.rotation(), 0);

    DisplayObject& boost = button(1);
    hud.showPowerUp(1, 1);
    hud.update(0.1);
    // Showing a button that is already visible ends its pop-in at once. The update after it must
    // not bring the springing back.
    hud.showPowerUp(1, 1);   // shown again while it pops in
    EXPECT_DOUBLE_EQ(boost.scaleX(), 1);
    EXPECT_DOUBLE_EQ(boost.rotation(), 0);
    hud.update(0.1);
    EXPECT_DOUBLE_EQ(boost.scaleX(), 1) << "its pop-in is over";
}

TEST_F(HUDManagerTest, AButtonTakesTapsWhileItHasStock) {
    struct Case {
        int stock;
        bool touchable;
    };
    // A stock of 0 only turns the taps off; the button itself is not hidden by it. The last case
    // shows that new stock turns them on again.
    for (const Case c : {Case{2, true}, Case{0, false}, Case{1, true}}) {
        hud.showPowerUp(2, c.stock);
        EXPECT_EQ(button(2).touchable(), c.touchable) << c.stock;
    }
}

TEST_F(HUDManagerTest, ResetStopsThePopInsAndLeavesTheButtonsShown) {
    hud.showPowerUp(0, 1);
    hud.update(0.1);
    // The scale is caught in the middle of the pop-in. Reset drops the animation without finishing
    // it, so even a full second later the button keeps this value.
    const double scale = button(0).scaleX();
    hud.reset();
    hud.update(1);
    EXPECT_TRUE(button(0).visible());
    EXPECT_DOUBLE_EQ(button(0).scaleX(), scale);
}

// The HUD is scaled by the larger of W / 1136 and H / 640; the bar stands 117 above the bottom edge or lies 117
// below it, and the alerts rest 5 in from the right edge, all in the HUD's units.
TEST_F(HUDManagerTest, TheBarAndTheAlertsKeepToTheEdgesOfEveryScreenShape) {
    struct Case {
        double width, height;
        double shownY, hiddenY, alertX;
    };
    // For 2048 x 1536 the scale is max(1.80, 2.4) = 2.4, which leaves 1536 / 2.4 = 640 units of
    // height and a bar at 640 - 117 = 523. For 2436 x 1125 the width gives 2.144, so only about
    // 524.6 units of height remain and the bar stands at about 407.6.
    const Case cases[] = {
        {1136, 640, 523, 757, 1131},
        {2048, 1536, 523, 757, 2048 / 2.4 - 5},                                           // taller: the height decides
        {2436, 1125, 1125 / (2436 / 1136.0) - 117, 1125 / (2436 / 1136.0) + 117, 1131},   // wider: the width
    };
    double time = 0;
    for (const Case& c : cases) {
        stage.setSize(c.width, c.height);
        hud.adjustContent();
        const DisplayObject& bar = *hud.getChildByName("bottomBar");
        // With false the bar jumps to its place with no slide, so its position can be read without
        // an update.
        hud.showBottomBar(false);
        EXPECT_NEAR(bar.y(), c.shownY, 1e-9) << c.width;
        EXPECT_TRUE(bar.visible());
        hud.hideBottomBar(false);
        EXPECT_NEAR(bar.y(), c.hiddenY, 1e-9) << c.width;
        EXPECT_FALSE(bar.visible());
        hud.showBottomBar();
        EXPECT_NEAR(bar.y(), c.hiddenY, 1e-9) << "slides in from below";
        hud.update(1);
        EXPECT_NEAR(bar.y(), c.shownY, 1e-9) << c.width;
        // Sliding out takes a full second and the bar stays visible until the end, as hiding it at
        // once would cut the slide short.
        hud.hideBottomBar();
        hud.update(0.5);
        EXPECT_TRUE(bar.visible()) << "sliding out";
        hud.update(0.5);
        EXPECT_NEAR(bar.y(), c.hiddenY, 1e-9) << c.width;
        EXPECT_FALSE(bar.visible());

        // The reset removes the alert and the token of the case before, so exactly one alert is
        // expected each time. The time has to grow by a quarter second, or the move would not
        // refresh the alerts.
        hud.reset();
        create(PIRATE, 2000);
        moveAt(time += 0.25);
        ASSERT_EQ(alerts().size(), 1u) << c.width;
        EXPECT_NEAR(alerts().front()->x(), c.alertX, 1e-9) << c.width;
    }
}

// With the view from x 0 to 1136, the line lies at 1236: a token is in reach below 1236 + 2048 and about to enter
// the view below 1236 + its width (40).
TEST_F(HUDManagerTest, AnAlertShowsFromReachUntilItsTokenIsAboutToEnterTheView) {
    create(PIRATE, 5000, 300);
    struct Case {
        double viewLeft;
        bool shown;
    };
    double time = 0;
    // A view at 1716 puts the line at 2952, and 2952 + 2048 = 5000 is not yet above the token's
    // 5000; at 1717 it is. At 3724 the lower limit is 4960 + 40 = 5000, which the token still
    // meets, and at 3725 it falls below. Going back to 3000 shows nothing: a token that has lost
    // its alert is not marked again.
    for (const Case c : {Case{1716, false}, Case{1717, true}, Case{3724, true}, Case{3725, false}, Case{3000, false}}) {
        look(c.viewLeft, 0);
        moveAt(time += 0.25);
        EXPECT_EQ(alerts().size(), c.shown ? 1u : 0u) << c.viewLeft;
    }
}

TEST_F(HUDManagerTest, AnAlertRestsAtTheRightEdgeAtItsTokensHeightAsTheCameraShowsIt) {
    create(SAW, 2000, 450);
    moveAt(0.25);
    ASSERT_EQ(alerts().size(), 1u);
    const DisplayObject& alert = *alerts().front();
    EXPECT_EQ(hud.getChildIndex(&alert), 0) << "under everything else of the HUD";
    EXPECT_DOUBLE_EQ(alert.x(), 1131);
    EXPECT_DOUBLE_EQ(alert.y(), 450);
    EXPECT_DOUBLE_EQ(alert.pivotX(), 62) << "its right edge";
    EXPECT_DOUBLE_EQ(alert.pivotY(), 26);
    EXPECT_FALSE(alert.touchable());
    struct Case {
        double viewTop;
        bool runPaused;
        double y;
    };
    // The player stands still: no refresh, the frames place the alert.
    for (const Case c : {Case{100, false, 350}, Case{-50, true, 350}, Case{-50, false, 500}}) {
        // The alert's height is the token's minus the view's top: 450 - 100 = 350. In the second
        // case the run is paused, so the alert stays at 350 although the view has moved to -50.
        // Once the run goes on, the same view gives 500.
        look(0, c.viewTop);
        if (c.runPaused) gameplay().pause();
        hud.update(1 / 60.0);
        gameplay().resume();
        EXPECT_DOUBLE_EQ(alert.y(), c.y) << c.viewTop;
        EXPECT_DOUBLE_EQ(alert.x(), 1131);
    }
}

TEST_F(HUDManagerTest, TheAlertsRefreshAtMostEveryQuarterSecondOfTheGameClock) {
    struct Case {
        double time;
        bool createFirst;
        std::size_t alerts;
    };
    // The first token, created before 0.125, has to wait for 0.25. The one created before 0.375
    // comes too early after that refresh and appears at 0.5.
    const Case cases[] = {{0.125, true, 0}, {0.25, false, 1}, {0.375, true, 1}, {0.5, false, 2}, {0.625, false, 2}};
    double y = 100;
    for (const Case& c : cases) {
        if (c.createFirst) create(PIRATE, 2000, y += 100);
        moveAt(c.time);
        EXPECT_EQ(alerts().size(), c.alerts) << c.time;
    }
}

// Pirates at 2000, 2100, 2200 and 2300, heights 100 to 400: the three farthest take the pirates' three alerts, the
// nearest waits until one is free, while the saw at 2350 has alerts of its own.
TEST_F(HUDManagerTest, ATokenWaitsForAFreeAlertOfItsKind) {
    // The number in the middle of each height tells the pirates apart: 100 belongs to the one at
    // 2000 and 400 to the one at 2300.
    for (int i = 0; i < 4; ++i) create(PIRATE, 2000 + 100 * i, 100 + 100 * i);
    create(SAW, 2350, 350);
    moveAt(0.25);
    EXPECT_EQ(markedHeights(), (Heights{200, 300, 350, 400}));
    // The limit is now 2136 + 40 = 2176, so the pirate at 2100 gives its alert back. The one at
    // 2000 lies before that limit too, but it held no alert until now and still receives the free
    // one for this refresh.
    look(900, 0);   // the line at 2136: the pirate at 2100 is about to enter the view
    moveAt(0.5);
    EXPECT_EQ(markedHeights(), (Heights{100, 300, 350, 400})) << "the nearest took the freed alert";
    // The limit moves to 2236 + 40 = 2276. The pirates at 2000 and 2200 lose their alerts, which
    // leaves the pirate at 2300 and the saw.
    look(1000, 0);
    moveAt(0.75);
    EXPECT_EQ(markedHeights(), (Heights{350, 400}));
}

TEST_F(HUDManagerTest, ATokenWithoutAnAlertKindIsSaidOnceAndNeverMarked) {
    testing::internal::CaptureStderr();
    create(Constants::TOKEN_COIN_GOLDFISH, 2000, 100);
    moveAt(0.25);
    // A second token of the same id must not repeat the message, and the pirate after it must
    // still be marked.
    create(Constants::TOKEN_COIN_GOLDFISH, 2100, 200);
    create(PIRATE, 2200, 300);
    moveAt(0.5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "dat07: no alert entry for token id " +
                                                          std::to_string(Constants::TOKEN_COIN_GOLDFISH) +
                                                          "; its tokens ahead go unmarked\n");
    EXPECT_EQ(markedHeights(), (Heights{300}));
}

TEST_F(HUDManagerTest, ResetReturnsTheAlertsForgetsTheTokensAndKeepsTheLastRefreshTime) {
    for (int i = 0; i < 3; ++i) create(PIRATE, 2000 + 100 * i, 100 + 100 * i);
    // The reach ends at 1236 + 2048 = 3284, so this token is known to the HUD without having an
    // alert when the reset comes.
    create(PIRATE, 9000, 900);   // out of reach
    moveAt(0.25);
    ASSERT_EQ(alerts().size(), 3u);
    hud.reset();
    EXPECT_TRUE(alerts().empty());
    for (int i = 0; i < 3; ++i) create(PIRATE, 3000 + 100 * i, 50 + 10 * i);
    // The reach now ends at 7236 + 2048 = 9284. Had the reset kept the pirate at 9000, it would be
    // the farthest, take one of the three alerts and put 900 into the list.
    look(6000, 0);   // all in reach again, the forgotten pirate at 9000 the farthest
    // Only 0.125 seconds have passed since the refresh at 0.25. A reset that also cleared the
    // refresh time would show alerts here.
    moveAt(0.375);
    EXPECT_TRUE(alerts().empty()) << "a quarter second after the last refresh, reset or not";
    moveAt(0.5);
    EXPECT_EQ(markedHeights(), (Heights{50, 60, 70}));
}

}   // namespace

namespace {

// A power-up entry out of place and one of a missing texture, an alert without its texture, one of a token id named
// before and one whose list is no list of records.
class HUDManagerBrokenDataTest : public HUDManagerTest {
protected:
    void SetUp() override {
        // The capture surrounds the whole base set-up because the faults are reported while the
        // HUD is initialised from this data.
        testing::internal::CaptureStderr();
        HUDManagerTest::SetUp();
        reported = testing::internal::GetCapturedStderr();
    }
    Json data() const override {
        Json broken = DATA;
        Json& powerUps = broken["hud"]["power-ups"]["power-up"];
        // An entry's id has to be its position in the list, one of 0 to 2 here, so this entry gets
        // no button.
        powerUps[1]["id"] = 5;
        powerUps[2]["texture-icon"] = "no_such_icon";
        Json& alerts = broken["hud"]["alerts"]["alert"];
        // These two become entries 2 and 3, counted from 0, which are the numbers the messages
        // name. The first alert entry of a token id wins, so pirates keep their own texture.
        alerts.push_back({{"token-id", PIRATE}, {"texture", "alert_saw"}});
        alerts.push_back({{"token-id", 7}});
        return broken;
    }
    std::string reported;
};

TEST_F(HUDManagerBrokenDataTest, EachFaultIsSaidOnceAndTheRestWorks) {
    EXPECT_EQ(reported, "dat07: power-up entry 1: the id 5 is not one of the entries' positions; left out\n"
                        "atlas2: no texture \"no_such_icon\"\n"
                        "dat07: alert entry 2: token-id: named by an earlier alert entry; left out\n"
                        "dat07: alert entry 3: texture: missing, expected a text; left out\n");
    hud.showPowerUp(0, 1);
    // Showing an id without a button does nothing and leaves no gap either: button 2 stands at
    // 225, the second place.
    hud.showPowerUp(1, 1);   // no button
    hud.showPowerUp(2, 1);
    EXPECT_DOUBLE_EQ(button(2).x(), 225);
    create(PIRATE, 2000, 100);
    // The alert entry for id 7 was left out, so its tokens are treated as having no entry at all.
    create(7, 2100, 200);
    testing::internal::CaptureStderr();
    moveAt(0.25);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dat07: no alert entry for token id 7; its tokens ahead go unmarked\n");
    EXPECT_EQ(markedHeights(), (Heights{100}));
}

}   // namespace

namespace {

using tidewhistle::PowerUp;
using tidewhistle::PowerUpManager;

// A magnet of 8 s with one bought upgrade of 2 s and a multiplier of 10 s, both on the bar, and a second chance
// that is not.
constexpr const char* POWER_UPS = R"({"power-ups": {"power-up": [
    {"id": 0, "class": "com.quorvane.tidewhistle.powerups.Magnet", "show-ui": 1,
     "upgrades": {"upgrade": [{"id": 0, "duration": 8, "range": 300}, {"id": 1, "duration": 2}]}},
    {"id": 1, "class": "com.quorvane.tidewhistle.powerups.Multiplier", "show-ui": 1,
     "upgrades": {"upgrade": [{"id": 0, "duration": 10, "coin-bonus": 1, "multiplier": 2}]}},
    {"id": 2, "class": "com.quorvane.tidewhistle.powerups.SecondChance", "show-ui": 0,
     "upgrades": {"upgrade": [{"id": 0, "duration": 10}]}}
]}})";

// The bar over the game's power-ups on the run's gameplay clock, shown as at the start of a run.
class HUDPowerUpsTest : public HUDManagerTest {
protected:
    void SetUp() override {
        // The base set-up initialises the HUD before the power-ups are loaded, so the tests set
        // the stock afterwards and let startRun bring the bar up to date.
        HUDManagerTest::SetUp();
        // TW_SOURCE_DIR is a macro the build has to define. The game's real English texts are read
        // from there.
        const ostrane::AssetFolder gameAssets(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        ASSERT_TRUE(ostrane::TextManager::instance().init(gameAssets, "en"));
        powerUps.load(Json::parse(POWER_UPS));
        ASSERT_EQ(powerUps.powerUps().size(), 3u);
        gameplay().time().resume();
        hud.showBottomBar(false);
    }
    PowerUp& powerUp(int id) { return *powerUps.getPowerUp(id); }

    // Stock has to be set before this call, because the buttons line up by what the power-ups hold
    // when the HUD is shown. The full second outlasts the pop-ins of 0.6.
    void startRun() {
        hud.reset();
        hud.show();
        hud.update(1);   // the pop-ins are over
    }
    // Sub-steps of the gameplay clock, each with the power-ups' timers.
    void run(double seconds) {
        // The small margin keeps the rounding of the summed steps from adding one step too many.
        // The clock moves first, then the timers that read it. The HUD itself is not updated here,
        // so changes to a gauge or button during a run come from the power-ups alone.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            gameplay().time().update(1.0 / 60);
            powerUps.update();
        }
    }
    // A finger's press and release on the middle of the button, wherever the bar shows it.
    void tap(int id) {
        // The point is converted to stage coordinates at the time of the tap, so it stays right
        // after the buttons have moved up.
        const platform::scene::Point centre = button(id).localToGlobal({0, 0});
        stage.handleTouch(platform::scene::TouchPhase::BEGAN, centre.x, centre.y);
        stage.handleTouch(platform::scene::TouchPhase::ENDED, centre.x, centre.y);
    }
    std::string badge(int id) const {
        // The cast to a reference throws if the child is no text field. A hidden badge is reported
        // as "none", whatever text it still holds.
        const auto& text =
            dynamic_cast<const platform::scene::TextField&>(*button(id).asContainer()->getChildByName("badgeText"));
        return text.visible() ? text.text() : "none";
    }
    double emptied(int id) const {   // the gauge's turn: 0 when full, pi when half empty
        const auto& parts = *button(id).asContainer();
        // The right half turns first, from 0 to pi, and is then hidden; from there on the left
        // half's turn is added to pi. At 6.5 of 8 seconds the sum is 2 * pi * 6.5 / 8, about 5.1.
        const DisplayObject& right = *parts.getChildByName("rightFiller");
        return right.visible() ? right.rotation() : 3.14159 + parts.getChildByName("leftFiller")->rotation();
    }

    PowerUpManager& powerUps = PowerUpManager::instance();
};

TEST_F(HUDPowerUpsTest, AStockOfTwoIsTappedOnceAtATimeUntilTheButtonGoes) {
    powerUp(0).setConsumableQuantity(2);
    startRun();
    ASSERT_TRUE(button(0).visible());
    EXPECT_EQ(badge(0), "2");
    EXPECT_TRUE(button(0).touchable());
    EXPECT_EQ(button(0).asContainer()->getChildByName("pips")->asContainer()->numChildren(), 0);

    tap(0);
    EXPECT_EQ(powerUp(0).consumableQuantity(), 1);
    EXPECT_TRUE(powerUp(0).enabled());
    EXPECT_EQ(badge(0), "1");
    // One item is still in stock, but the button takes no tap while the power-up is on. Otherwise
    // the second tap below would use up that item for nothing.
    EXPECT_FALSE(button(0).touchable());
    run(2);
    EXPECT_NEAR(emptied(0), 3.14159 / 2, 0.05) << "a quarter of 8 s";
    tap(0);
    EXPECT_EQ(powerUp(0).consumableQuantity(), 1) << "no second tap while on";
    run(4.5);
    EXPECT_NEAR(emptied(0), 2 * 3.14159 * 6.5 / 8, 0.05) << "past half: the left half turns";

    // The three runs add up to 8.5 seconds, past the magnet's 8. The button stays because one item
    // is left.
    run(2);   // 8 s are up
    EXPECT_FALSE(powerUp(0).enabled());
    EXPECT_TRUE(button(0).visible());
    EXPECT_TRUE(button(0).touchable());
    EXPECT_EQ(badge(0), "1");
    EXPECT_DOUBLE_EQ(emptied(0), 0) << "a full gauge for the next tap";

    tap(0);
    EXPECT_EQ(powerUp(0).consumableQuantity(), 0);
    EXPECT_EQ(badge(0), "none");
    EXPECT_FALSE(button(0).touchable());
    // The empty stock alone does not hide the button while its last use is running; it goes when
    // the power-up ends.
    run(8.5);
    EXPECT_FALSE(button(0).visible()) << "the last one is used up";
}

TEST_F(HUDPowerUpsTest, APickupWithoutStockShowsARunningGaugeUntilItEnds) {
    startRun();
    EXPECT_FALSE(button(1).visible());
    // The stock is 0, so the button appears only because the power-up is on. It has no badge and
    // cannot be tapped.
    powerUp(1).setEnabled(true);   // as a pickup on the course does
    EXPECT_TRUE(button(1).visible());
    EXPECT_EQ(badge(1), "none");
    EXPECT_FALSE(button(1).touchable());
    // Half of the multiplier's 10 seconds turns the gauge by pi.
    run(5);
    EXPECT_NEAR(emptied(1), 3.14159, 0.05);
    powerUp(1).setEnabled(true);   // picked up again while on: no new event, the gauge starts over
    // Measured from the second pickup the gauge has turned by 2 * pi * 0.1 / 10, about 0.06. Had
    // it gone on from the first one it would be past pi.
    run(0.1);
    EXPECT_NEAR(emptied(1), 0.06, 0.05);
    run(10);
    EXPECT_FALSE(button(1).visible());
}

TEST_F(HUDPowerUpsTest, APowerUpOffTheBarShowsNoButton) {
    // The HUD's data does have a button 2, so it could be shown. Neither stock nor being switched
    // on shows it, since this power-up has show-ui 0.
    powerUp(2).setConsumableQuantity(3);
    startRun();
    powerUp(2).setEnabled(true);
    run(1);
    EXPECT_FALSE(button(2).visible());
}

TEST_F(HUDPowerUpsTest, TheButtonsLineUpByTheirStockAtTheStartOfEveryRunAndShowTheirPips) {
    powerUp(0).activateUpgrade(1);
    struct Case {
        int magnets, multipliers;
        std::map<int, double> xs;
    };
    // The cases run one after the other on the same bar. A button left over from the run before
    // would fail the visibility check or push the others out of place.
    for (const Case& c : {Case{1, 1, {{0, 80}, {1, 225}}}, Case{0, 3, {{1, 80}}}, Case{2, 0, {{0, 80}}}}) {
        powerUp(0).setConsumableQuantity(c.magnets);
        powerUp(1).setConsumableQuantity(c.multipliers);
        startRun();
        for (int id = 0; id < 3; ++id) {
            const auto shown = c.xs.find(id);
            ASSERT_EQ(button(id).visible(), shown != c.xs.end()) << c.magnets << " " << c.multipliers << " " << id;
            if (shown != c.xs.end()) {
                EXPECT_DOUBLE_EQ(button(id).x(), shown->second);
            }
        }
        // The one bought upgrade gives one pip, which is there in every run, also in the second
        // case where the button itself is hidden.
        EXPECT_EQ(button(0).asContainer()->getChildByName("pips")->asContainer()->numChildren(), 1);
    }
}

}   // namespace

namespace {

using platform::scene::Rectangle;
using platform::scene::TextField;

// The named child must exist directly on the HUD. A child of another type makes the cast throw.
const TextField& field(const HUDManager& hud, const char* name) {
    return dynamic_cast<const TextField&>(*hud.getChildByName(name));
}

TEST_F(HUDManagerTest, TheCountersShowTheRunsFiguresAndAreWrittenOnlyWhenTheirNumberChanges) {
    struct Case {
        const char* counter;
        // Lambdas without captures convert to this plain function pointer, so counters with
        // different setters share one table.
        void (*set)(HUDManager&, double);
        double first, same, next;
        const char *firstText, *nextText;
    };
    // The distance is cut to whole metres, so 1234.9 and 1234.2 both read 1,234 and the second
    // must not cause a new write.
    const Case cases[] = {
        {"distanceCounter", [](HUDManager& h, double v) { h.setDistance(v); }, 1234.9, 1234.2, 1235, "1,234 m",
         "1,235 m"},
        {"goldCounter", [](HUDManager& h, double v) { h.setCoins(static_cast<int>(v)); }, 12345, 12345, 12346, "12,345",
         "12,346"},
        {"blackPearlCounter", [](HUDManager& h, double v) { h.setBlackPearls(static_cast<int>(v)); }, 7, 7, 8, "7",
         "8"},
    };
    for (const Case& c : cases) {
        auto& counter = const_cast<TextField&>(field(hud, c.counter));
        c.set(hud, c.first);
        EXPECT_EQ(counter.text(), c.firstText);
        // This text is put in behind the HUD's back. If it survives the next call, the HUD did not
        // touch the field.
        counter.setText("mark");   // stays unless the HUD writes the field again
        c.set(hud, c.same);
        EXPECT_EQ(counter.text(), "mark") << c.counter;
        c.set(hud, c.next);
        EXPECT_EQ(counter.text(), c.nextText);
    }
    hud.reset();
    EXPECT_EQ(field(hud, "distanceCounter").text(), "0 m");
    EXPECT_EQ(field(hud, "goldCounter").text(), "0");
    EXPECT_EQ(field(hud, "blackPearlCounter").text(), "0");
}

// Bottom to top: the power-up bar, the plank, its icons and counters, the pause button, the message line; a
// countdown goes over everything. Only the button and the bar take touches.
TEST_F(HUDManagerTest, TheTopBarLiesAboveTheBarAndUnderTheButtonAndTheMessages) {
    const char* order[] = {"bottomBar",       "topBar",      "distanceCounterIcon", "goldCounterIcon",
                           "distanceCounter", "goldCounter", "blackPearlCounter",   "menuButton"};
    // Starting at -1 allows the first part to lie at index 0. Only the relative order is checked,
    // so other children may lie between these.
    int below = -1;
    for (const char* name : order) {
        const int index = hud.getChildIndex(hud.getChildByName(name));
        EXPECT_GT(index, below) << name;
        below = index;
        EXPECT_EQ(hud.getChildByName(name)->touchable(),
                  name == std::string("menuButton") || name == std::string("bottomBar"))
            << name;
    }
    EXPECT_EQ(below, hud.numChildren() - 2) << "the button just below the message line";
    EXPECT_EQ(hud.getChildAt(hud.numChildren() - 1), &tidewhistle::FeedbackSystem::instance().container());
    hud.startCountdown(3);
    EXPECT_EQ(hud.getChildAt(hud.numChildren() - 1)->name(), "countdown");
}

// In the HUD's units the stage is W / s x H / s with s the larger of W / 1136 and H / 640.
TEST_F(HUDManagerTest, TheTopBarTheCountdownAndTheMessageLineFitEveryScreenShape) {
    struct Case {
        double width, height;
    };
    for (const Case c : {Case{1136, 640}, Case{2048, 1536}, Case{2436, 1125}, Case{800, 480}, Case{1920, 1080}}) {
        stage.setSize(c.width, c.height);
        hud.adjustContent();
        // The same scale is worked out here on its own and compared with the HUD's. For 800 x 480
        // it is max(0.704, 0.75) = 0.75, which makes the stage about 1066.7 x 640 units.
        const double s = std::max(c.width / 1136, c.height / 640);
        const double width = c.width / s, height = c.height / s;
        EXPECT_DOUBLE_EQ(hud.scaleX(), s);
        // Bounds are taken relative to the HUD, so they are in its units and can be compared with
        // `width` and `height` directly.
        const Rectangle plank = hud.getChildByName("topBar")->getBounds(&hud);
        EXPECT_DOUBLE_EQ(plank.x, 0) << c.width;
        EXPECT_NEAR(plank.width, width, 1e-9) << c.width;
        const Rectangle button = hud.getChildByName("menuButton")->getBounds(&hud);
        EXPECT_DOUBLE_EQ(button.x, 8) << c.width;
        const Rectangle pearls = hud.getChildByName("blackPearlCounter")->getBounds(&hud);
        EXPECT_NEAR(pearls.x + pearls.width, width - 8, 1e-9) << c.width;
        for (const char* name : {"topBar", "menuButton", "distanceCounterIcon", "goldCounterIcon",
                                 "blackPearlCounterIcon", "distanceCounter", "goldCounter", "blackPearlCounter"}) {
            const Rectangle box = hud.getChildByName(name)->getBounds(&hud);
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 1e-9 && box.y + box.height <= height)
                << name << " at " << c.width << " x " << c.height;
        }
        const Rectangle firstIcon = hud.getChildByName("distanceCounterIcon")->getBounds(&hud);
        EXPECT_GT(firstIcon.x, button.x + button.width) << c.width;

        const DisplayObject& line = tidewhistle::FeedbackSystem::instance().container();
        EXPECT_GE(line.y(), plank.y + plank.height) << "the messages below the top bar";
        // The message line is laid out for a width of 1136, so its scale, the HUD's scale and that
        // width multiply to the stage's width. At 800 x 480 its own scale is about 0.94.
        EXPECT_NEAR(line.scaleX() * 1136 * s, c.width, 1e-9) << "the line spans the stage";
        hud.startCountdown(3);
        const DisplayObject& number = *hud.getChildByName("countdown");
        EXPECT_NEAR(number.x(), width / 2, 1e-9);
        EXPECT_NEAR(number.y(), height / 2, 1e-9);
        // The next shape starts its own countdown, so this one is taken off first.
        hud.stopCountdown();
    }
}

// Window-less states for the run and its pause menu, the run on top.
class HUDMenuButtonTest : public HUDManagerTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the HUD and the stage have to stand before the states
        // are created.
        HUDManagerTest::SetUp();
        tidewhistle::GameStateManager& states = tidewhistle::GameStateManager::instance();
        tidewhistle::State::Data rows = tidewhistle::State::Data::array();
        for (const std::string_view id : {Constants::GAME_STATE_GAMEPLAY, Constants::GAME_STATE_INGAME_MENU})
            rows.push_back({{"id", id}, {"class-name", tidewhistle::GameStateManager::STATE_CLASS_NAME}});
        std::string error;
        ASSERT_TRUE(states.init({{"game-states", {{"state", rows}}}}, error)) << error;
        states.setState(Constants::GAME_STATE_GAMEPLAY);
    }
    static std::string top() { return tidewhistle::GameStateManager::instance().currentState()->id(); }
    void tapMenuButton() {
        // Bounds relative to the stage are needed here because the touches are given in stage
        // coordinates.
        const Rectangle box = hud.getChildByName("menuButton")->getBounds(&stage);
        const double x = box.x + box.width / 2, y = box.y + box.height / 2;
        stage.handleTouch(platform::scene::TouchPhase::BEGAN, x, y);
        stage.handleTouch(platform::scene::TouchPhase::ENDED, x, y);
    }
};

TEST_F(HUDMenuButtonTest, TheMenuButtonOpensThePauseMenuAlsoDuringTheCountdown) {
    // In the second round the countdown lies over the whole HUD, and the tap must still get
    // through to the button.
    for (const bool countingDown : {false, true}) {
        if (countingDown) hud.startCountdown(3);
        tapMenuButton();
        EXPECT_EQ(top(), Constants::GAME_STATE_INGAME_MENU) << countingDown;
        // The second tap adds no further menu, which is why a single popState is enough to be back
        // in the run.
        tapMenuButton();   // already stacked: ignored
        EXPECT_EQ(top(), Constants::GAME_STATE_INGAME_MENU);
        tidewhistle::GameStateManager::instance().popState();
        EXPECT_EQ(top(), Constants::GAME_STATE_GAMEPLAY);
    }
}

// The countdown on the HUD's frame time over a paused run: each step acts, then the HUD advances by `seconds`,
// after which the number on screen ("" for none), the run's pause and the completions so far are as given.
TEST_F(HUDManagerTest, TheCountdownBeatsEverySecondStartsOverAndStopsWithoutResuming) {
    enum Act { START_3, START_2, STOP, RESET, NONE };
    struct Step {
        Act act;
        double seconds;
        const char* shown;
        bool paused;
        int ends;
    };
    // Script one: each number stands for a full second, and the end comes after 3 seconds with the
    // run resumed. Script two: a new start discards the half second already used and the first
    // countdown's completion, so only one end is counted. Script three: a stop takes the number
    // away, calls no completion and leaves the run paused. Script four: a HUD reset does not
    // disturb the countdown, so 0.5 + 0.5 seconds reach 2, and two more finish it.
    const std::vector<std::vector<Step>> scripts{
        {{START_3, 0, "3", true, 0},
         {NONE, 0.75, "3", true, 0},
         {NONE, 0.25, "2", true, 0},
         {NONE, 1, "1", true, 0},
         {NONE, 0.75, "1", true, 0},
         {NONE, 0.25, "", false, 1}},
        {{START_3, 1.5, "2", true, 0},
         {START_2, 1, "1", true, 0},
         {NONE, 0.75, "1", true, 0},
         {NONE, 0.25, "", false, 1}},
        {{START_3, 1.25, "2", true, 0}, {STOP, 0, "", true, 0}, {NONE, 5, "", true, 0}},
        {{START_3, 0.5, "3", true, 0}, {RESET, 0.5, "2", true, 0}, {NONE, 2, "", false, 1}},
    };
    tidewhistle::PauseManager& tree = tidewhistle::PauseManager::instance();
    tree.addObject(gameplay());
    for (std::size_t script = 0; script < scripts.size(); ++script) {
        // A countdown that ends resumes the run, so each script has to pause it afresh.
        tree.pause(gameplay());
        // The completion refers to this local by reference. Each script must therefore finish or
        // stop its countdown before it ends.
        int ends = 0;
        for (const Step& step : scripts[script]) {
            if (step.act == START_3 || step.act == START_2)
                hud.startCountdown(step.act == START_3 ? 3 : 2, [&ends] { ++ends; });
            if (step.act == STOP) hud.stopCountdown();
            if (step.act == RESET) hud.reset();
            // Quarter seconds are exact in binary, so the beats fall on whole seconds without
            // rounding. With 0 seconds no update happens, and the result of the act itself is
            // checked.
            for (double t = 0; t < step.seconds; t += 0.25) hud.update(0.25);
            // Without a countdown there is no such child, which counts as the empty text.
            const DisplayObject* number = hud.getChildByName("countdown");
            EXPECT_EQ(number ? field(hud, "countdown").text() : "", step.shown) << "script " << script;
            EXPECT_EQ(gameplay().paused(), step.paused) << "script " << script << " at " << step.shown;
            EXPECT_EQ(ends, step.ends) << "script " << script;
        }
    }
}

}   // namespace

namespace {

// Two combos of the game's texts, of 10 and 25 coins.
class HUDCombosTest : public HUDManagerTest {
protected:
    void SetUp() override {
        HUDManagerTest::SetUp();
        const ostrane::AssetFolder gameAssets(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        ASSERT_TRUE(ostrane::TextManager::instance().init(gameAssets, "en"));
        // Each combo carries its id, the coin count and the gold and score it pays, then the key
        // of its text. The pop-up shows that text followed by the count, as in "Great! x25".
        hud.setupCombos({{0, 10, 5, 50, "combos.t0001"}, {1, 25, 10, 100, "combos.t0002"}});
    }
    std::vector<const TextField*> popUps() const {
        std::vector<const TextField*> found;
        for (int i = 0; i < hud.numChildren(); ++i)
            if (hud.getChildAt(i)->name() == "comboPopUp")
                found.push_back(&dynamic_cast<const TextField&>(*hud.getChildAt(i)));
        return found;
    }
    // The position is in the world. The view's left edge is taken off it when a pop-up is placed.
    void placePlayer(double x, double y) { gameplay().playerAvatar().setPosition(x, y); }
};

// The pop-up's middle stands 200 right of and 100 above the player as the view shows it, held within y 200-440.
TEST_F(HUDCombosTest, APopUpSpringsUpNearThePlayerWithinTheMiddleBandThenVanishes) {
    struct Case {
        double viewLeft, playerX, playerY;
        double x, y;
    };
    // The first case gives 100 + 200 = 300 and 400 - 100 = 300. In the second 50 - 100 is raised
    // to 200, and in the third 700 - 100 = 600 is lowered to 440. In the last the view starts at
    // 1000, so x is 1100 - 1000 + 200 = 300.
    const Case cases[] = {
        {0, 100, 400, 300, 300}, {0, 100, 50, 300, 200}, {0, 300, 700, 500, 440}, {1000, 1100, 420, 300, 320}};
    for (const Case& c : cases) {
        look(c.viewLeft, 0);
        placePlayer(c.playerX, c.playerY);
        hud.showCombo(1);
        ASSERT_EQ(popUps().size(), 1u);
        const TextField& popUp = *popUps().front();
        EXPECT_EQ(hud.getChildIndex(&popUp), 0) << "under everything else";
        EXPECT_EQ(popUp.text(), "Great! x25");
        EXPECT_DOUBLE_EQ(popUp.x(), c.x) << c.playerY;
        EXPECT_DOUBLE_EQ(popUp.y(), c.y) << c.playerY;
        EXPECT_DOUBLE_EQ(popUp.scaleX(), 0.5);
        // The side of the tilt is random, so only its size is checked.
        EXPECT_NEAR(std::abs(popUp.rotation()), 0.05 * 3.14159, 1e-12);
        EXPECT_TRUE(popUp.visible());
        EXPECT_FALSE(popUp.touchable());
        hud.update(0.5);
        EXPECT_NE(popUp.scaleX(), 0.5) << "springing";
        hud.update(0.5);
        EXPECT_TRUE(popUps().empty()) << "gone at the end of its second";
    }
}

// Four of one combo at once take more than the three its pool made first; nothing is returned twice.
TEST_F(HUDCombosTest, PopUpsShowTogetherTheirPoolGrowsAndResetReturnsThem) {
    testing::internal::CaptureStderr();
    // Round 0 ends with a reset in the middle of the animation, round 1 lets the pop-ups run out.
    // If one were returned twice in the first round, the second could be given the same field for
    // two combos, and the set of distinct pointers would be smaller than 5.
    for (int round = 0; round < 2; ++round) {
        for (const int combo : {0, 0, 1, 0, 0}) hud.showCombo(combo);
        const std::vector<const TextField*> shown = popUps();
        ASSERT_EQ(shown.size(), 5u) << round;
        EXPECT_EQ(std::set<const TextField*>(shown.begin(), shown.end()).size(), 5u) << "each its own";
        EXPECT_EQ(
            std::count_if(shown.begin(), shown.end(), [](const TextField* p) { return p->text() == "Nice! x10"; }), 4);
        hud.update(0.5);
        // The update after this reset must not return these pop-ups once more when their second
        // would have been over.
        if (round == 0) hud.reset();   // under way
        EXPECT_EQ(popUps().size(), round == 0 ? 0u : 5u);
        hud.update(0.5);
        EXPECT_TRUE(popUps().empty());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(HUDCombosTest, AComboWithoutAPoolIsSaidOnceAndShowsNothing) {
    testing::internal::CaptureStderr();
    // One id above and one below the two that were set up. The repeated 2 is reported a single
    // time, since the message is kept to once for each id.
    for (const int combo : {2, 2, -1}) hud.showCombo(combo);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "HUDManager: no combo 2 was set up; it shows no pop-up\n"
                                                      "HUDManager: no combo -1 was set up; it shows no pop-up\n");
    EXPECT_TRUE(popUps().empty());
}

// Out of its place, with a key the texts do not have: each said once, and the pop-up still comes and goes.
TEST_F(HUDCombosTest, AComboOfBrokenDataIsSaidOnceAndStillShows) {
    testing::internal::CaptureStderr();
    hud.setupCombos({{4, 10, 5, 50, "combos.t0099"}});
    // The combo is found by its place 0, not by its id 4. Four pop-ups are more than the pool's
    // first three, yet the unknown key is reported once and shown as the text itself.
    for (int i = 0; i < 4; ++i) hud.showCombo(0);
    EXPECT_EQ(popUps().front()->text(), "combos.t0099");
    hud.update(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "HUDManager: combo 4 is listed at place 0; it is kept by its place\n"
              "TextManager: no text for key 'combos.t0099' in 'en'\n");
    EXPECT_TRUE(popUps().empty());
}

// The tilt's side comes from the framework's seeded source, so a run replays alike for its seed.
TEST_F(HUDCombosTest, ThePopUpsTiltToEitherSideAsTheSeedHasIt) {
    std::vector<std::vector<bool>> sides;
    for (int replay = 0; replay < 2; ++replay) {
        // Seeding again before each replay restarts the sequence, and both replays draw the same
        // number of times, so the sides must match one by one.
        ostrane::UniformRandom::instance().seed(7);
        sides.emplace_back();
        for (int i = 0; i < 12; ++i) {
            hud.showCombo(0);
            // Each new pop-up goes to index 0 below the others, so the front one is the one just
            // shown. A positive rotation is one side, a negative one the other.
            sides.back().push_back(popUps().front()->rotation() > 0);
        }
        hud.reset();
    }
    EXPECT_EQ(sides[0], sides[1]);
    EXPECT_EQ(std::set<bool>(sides[0].begin(), sides[0].end()).size(), 2u) << "both sides";
}

}   // namespace
