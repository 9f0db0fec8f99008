#include "TestAtlasLibrary.h"

#include "ostrane/AssetFolder.h"
#include "ostrane/TextManager.h"
#include "platform/codec/DataReader.h"
#include "platform/runtime/Singletons.h"
#include "tidewhistle/hud/DistanceAlerts.h"
#include "tidewhistle/hud/FeedbackSystem.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/util/Util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using tidewhistle::DistanceAlerts;
using tidewhistle::FeedbackMessage;
using tidewhistle::FeedbackSystem;
using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

// Alerts at 100 and 250, given out of order, then every 200 m.
const Json ALERTS = {{"distance", {250, 100}}, {"post-list-increment", 200}};

// The alerts posting to the message queue on a clock of the test's own, with their two icons in atlas2, the game's
// texts and the best distance of the earlier runs as a save gives it.
class DistanceAlertsTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.add("atlas2", {{"achievement_icon", 56, 64}, {"distance_icon", 44, 44}});
        library.load();
        const ostrane::AssetFolder gameAssets(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        ASSERT_TRUE(ostrane::TextManager::instance().init(gameAssets, "en"));
        clock.resume();
        queue().init(clock);
        queue().addEventListener(FeedbackSystem::EVENT_MESSAGE_SHOWN, this, &DistanceAlertsTest::onShown);
        init(ALERTS);
    }
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    static FeedbackSystem& queue() { return FeedbackSystem::instance(); }

    // "hud" > "distance-alerts" as given, or no such entry for null; the reader's faults are said as the HUD does.
    void init(const Json& alerts) {
        data = {{"hud", Json::object()}};
        if (!alerts.is_null()) data["hud"]["distance-alerts"] = alerts;
        const platform::codec::DataReader dat07(data, "dat07");
        distanceAlerts.init(dat07.object("hud"));
        dat07.reportFaults("dat07");
    }
    void setRecord(double metres) {
        tidewhistle::GameStatsManager::instance().readSave({{"stats", {{"_A_1R_MAX_distance", metres}}}});
    }
    // The run goes that far; the texts of the messages posted meanwhile, in the order the queue shows them.
    Texts at(double metres) {
        distanceAlerts.check(metres);
        return shownNow();
    }
    // Each shown message is left on screen until its 3 s are over, so that the next one shows.
    Texts shownNow() {
        shown.clear();
        for (std::size_t before = 0;; before = shown.size()) {
            queue().update();
            if (shown.size() == before) break;
            clock.setTime(clock.time() + 4);
            queue().update();
        }
        Texts texts;
        for (const FeedbackMessage& message : shown) texts.push_back(message.message);
        return texts;
    }
    void onShown(platform::scene::Event& event) { shown.push_back(*event.data<FeedbackMessage>()); }

    TestAtlasLibrary library;
    tidewhistle::Time clock;
    Json data;
    DistanceAlerts distanceAlerts;
    std::vector<FeedbackMessage> shown;
};

TEST_F(DistanceAlertsTest, AlertsComeAtTheListedValuesThenAtEveryIncrementOneACall) {
    struct Step {
        double metres;
        Texts alerts;
    };
    const Step steps[] = {
        {99.5, {}},   // half a metre short
        {100, {"100 m"}},  {100, {}},        {300, {"250 m"}},
        {449.5, {}},       {450, {"450 m"}}, {1000, {"650 m"}},   // past two values: the second at the next call
        {1000, {"850 m"}}, {1000, {}},       {1050, {"1,050 m"}},
    };
    for (const Step& step : steps) EXPECT_EQ(at(step.metres), step.alerts) << step.metres;
}

// The HUD's reset re-arms the alerts and then shows the distance 0.
TEST_F(DistanceAlertsTest, AnAlertValueOfZeroOrBelowIsAnnouncedByEveryReset) {
    init({{"distance", {100, -20}}, {"post-list-increment", 200}});
    for (int run = 0; run < 2; ++run) {
        distanceAlerts.reset();
        EXPECT_EQ(at(0), Texts{"-20 m"}) << run;
        EXPECT_EQ(at(100), Texts{"100 m"}) << run;
    }
}

TEST_F(DistanceAlertsTest, AlertsAreMessagesOfTheDistanceIconThatWaitFiveSeconds) {
    at(100);
    ASSERT_EQ(shown.size(), 1u);
    const FeedbackMessage& alert = shown.front();
    EXPECT_EQ(alert.priority, FeedbackSystem::DEFAULT_PRIORITY);
    EXPECT_EQ(alert.duration, 3);
    EXPECT_EQ(alert.timeToLive, 5);
    EXPECT_EQ(alert.iconWidth, 44);
}

// A head start passes the alerts below it; the run's start then shows its distance, which announces one equal to it.
TEST_F(DistanceAlertsTest, AHeadStartMakesTheFirstValueNotBelowItTheNext) {
    struct Case {
        double start;
        Texts atStart;
        double next;
    };
    const Case cases[] = {
        {0, {}, 100}, {90, {}, 100}, {250, {"250 m"}, 450}, {260, {}, 450}, {500, {}, 650}, {2000, {}, 2050},
    };
    for (const Case& c : cases) {
        distanceAlerts.reset();
        distanceAlerts.initStartDistance(c.start);
        EXPECT_EQ(c.start == 0 ? Texts() : at(c.start), c.atStart) << c.start;
        EXPECT_EQ(at(c.next - 0.5), Texts()) << c.start;
        EXPECT_EQ(at(c.next), Texts{tidewhistle::Util::formatInt(static_cast<long long>(c.next)) + " m"}) << c.start;
    }
}

TEST_F(DistanceAlertsTest, TheRecordMessageNeedsAnEarlierRecordAndMoreThanSixtyMetresOncePerRun) {
    struct Step {
        double record;
        bool reset;
        double metres;
        Texts messages;
    };
    const Step steps[] = {
        {0, true, 99, {}},   // a new player's first run
        {40, true, 50, {}},
        {40, false, 60, {}},
        {40, false, 60.5, {"New distance record: 60 m!"}},
        {40, false, 80, {}},   // once a run
        {300, true, 300, {"100 m"}},
        {300, false, 300, {"250 m"}},
        {300, false, 300.9, {"New distance record: 300 m!"}},
        {300, true, 1234.5, {"New distance record: 1,234 m!", "100 m"}},   // the record first
    };
    for (const Step& step : steps) {
        setRecord(step.record);
        if (step.reset) distanceAlerts.reset();
        EXPECT_EQ(at(step.metres), step.messages) << step.record << " " << step.metres;
    }
}

TEST_F(DistanceAlertsTest, TheRecordMessageGoesAheadOfTheAlertAtOnceAndWaitsForever) {
    setRecord(90);
    at(100);
    ASSERT_EQ(shown.size(), 2u);
    const FeedbackMessage& record = shown[0];
    EXPECT_LT(record.id, shown[1].id) << "posted before the alert";
    EXPECT_EQ(record.priority, FeedbackSystem::MESSAGE_PRIORITY_NOW);
    EXPECT_EQ(record.duration, 3);
    EXPECT_EQ(record.timeToLive, FeedbackSystem::MESSAGE_TIME_TO_LIVE_FOREVER);
    EXPECT_EQ(record.iconWidth, 56);
}

// Broken data is said once, and alerts every 500 m stand in for what is missing; nothing loops, even far out.
TEST_F(DistanceAlertsTest, BrokenDataIsSaidAndAFallbackStandsIn) {
    struct Case {
        Json alerts;
        std::string said;
        Texts far;   // what the first three calls far out of the list announce
    };
    const std::vector<Case> cases{
        {nullptr, "dat07: hud > distance-alerts: missing; an alert every 500 m\n", {"500 m", "1,000 m", "1,500 m"}},
        {{{"distance", Json::array()}, {"post-list-increment", 200}},
         "dat07: hud > distance-alerts > distance: no values; an alert every 500 m\n",
         {"500 m", "700 m", "900 m"}},
        {{{"distance", {100}}, {"post-list-increment", 0}},
         "dat07: hud > distance-alerts > post-list-increment: missing or not above 0; 500 m instead\n",
         {"100 m", "600 m", "1,100 m"}},
        {{{"distance", {100, "far"}}},
         "dat07: hud > distance-alerts > post-list-increment: missing or not above 0; 500 m instead\n"
         "dat07: hud > distance-alerts > distance[1]: found a text, expected a number\n",
         {"100 m", "600 m", "1,100 m"}},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        init(c.alerts);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.alerts.dump();
        Texts far;
        for (int i = 0; i < 3; ++i) {
            const Texts alert = at(1e6);
            ASSERT_EQ(alert.size(), 1u) << c.alerts.dump();
            far.push_back(alert.front());
        }
        EXPECT_EQ(far, c.far) << c.alerts.dump();
        distanceAlerts.initStartDistance(1e12);
        EXPECT_EQ(at(1e12 - 1), Texts()) << c.alerts.dump();
        EXPECT_EQ(at(1e12 + 500).size(), 1u) << c.alerts.dump();
    }
}

}   // namespace
