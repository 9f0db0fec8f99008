/*
 * Signs a player in to the game center, reports scores and restarts the services, checking return
 * values against events at each stage. The return value says only whether the call went through;
 * the outcome arrives later as an event, or not at all. Reports need a signed-in player, so most
 * tests begin with the helper that scripts a successful sign-in and discards its event. Accepted
 * scores go to leaderboards that are saved and read back in the next run.
 */
#include "ServicesFixture.h"

#include "platform/services/GameCenter.h"

namespace platform::services::test {
namespace {

using Type = GameCenterEvent::Type;

class GameCenterFixture : public ServicesFixture {
protected:
    // Call it once per start: it adds a listener to the shared instance, and a second call on the
    // same instance would record each event twice.
    GameCenter& initialised() {
        events.clear();
        auto& center = GameCenter::instance();
        center.events().add([this](const GameCenterEvent& e) { events.push_back(e.type); });
        center.initialize();
        return center;
    }

    // Runs the frame that delivers the sign-in and then clears the list, so a test sees only the
    // events it causes itself. It uses EXPECT because the ASSERT macros need a function returning
    // void.
    GameCenter& signedIn() {
        auto& center = initialised();
        rules("gamecenter.authenticate succeed\n");
        EXPECT_TRUE(center.authenticateLocalPlayer());
        frame();
        events.clear();
        return center;
    }

    std::vector<Type> events;
};

TEST_F(GameCenterFixture, SignInOutcomes) {
    struct Case {
        const char* rules;
        int choice;
        bool called;
        std::vector<Type> events;
        bool authenticated;
    };
    // "none" and "raise" both end without an event, but "none" still returns true because the call
    // itself went through. An unsupported service behaves like "raise". With no rule the preset
    // choice decides: 1 signs in, 0 does not.
    const Case cases[] = {
        {"gamecenter.authenticate succeed\n", 0, true, {Type::Authenticated}, true},
        {"gamecenter.authenticate fail\n", 0, true, {Type::NotAuthenticated}, false},
        {"", 1, true, {Type::Authenticated}, true},
        {"", 0, true, {Type::NotAuthenticated}, false},
        {"gamecenter.authenticate none\n", 0, true, {}, false},
        {"gamecenter.authenticate raise\n", 0, false, {}, false},
        {"gamecenter.supported no\n", 0, false, {}, false},
    };
    for (const auto& c : cases) {
        freshStart();
        rules(c.rules);
        prompter->choice = c.choice;
        auto& center = initialised();
        EXPECT_EQ(center.authenticateLocalPlayer(), c.called) << c.rules;
        EXPECT_FALSE(center.isAuthenticated()) << "false until the answer";
        settle();
        EXPECT_EQ(events, c.events) << c.rules;
        EXPECT_EQ(center.isAuthenticated(), c.authenticated) << c.rules;
    }
}

TEST_F(GameCenterFixture, ReportsAndTheViewRaiseWithoutASignedInPlayer) {
    auto& center = initialised();
    EXPECT_FALSE(center.reportScore("com.quorvane.tidewhistle.leaderboard_distance", 75));
    EXPECT_FALSE(center.showStandardLeaderboard());
    settle();
    EXPECT_TRUE(events.empty());
    // The refused report is logged once as raised, although it produces no event.
    EXPECT_EQ(hub().log().entriesOf("gamecenter.report raised").size(), 1u);
}

TEST_F(GameCenterFixture, ReportOutcomes) {
    struct Case {
        const char* rule;
        bool called;
        std::vector<Type> events;
        std::size_t kept;
    };
    // Only a successful report stores the score. A failed one still answers with an event, while
    // "none" returns true yet neither answers nor stores.
    for (const auto& c :
         {Case{"gamecenter.report succeed\n", true, {Type::ScoreReported}, 1},
          Case{"gamecenter.report fail\n", true, {Type::ScoreNotReported}, 0},
          Case{"gamecenter.report none\n", true, {}, 0}, Case{"gamecenter.report raise\n", false, {}, 0}}) {
        freshStart();
        auto& center = signedIn();
        rules(c.rule);
        EXPECT_EQ(center.reportScore("board", 75), c.called) << c.rule;
        settle();
        EXPECT_EQ(events, c.events) << c.rule;
        EXPECT_EQ(center.leaderboards().scores("board").size(), c.kept) << c.rule;
    }
}

TEST_F(GameCenterFixture, LeaderboardsPersistAcrossRunsBestFirstAndCapped) {
    auto& center = signedIn();
    // Reports 10, 20 up to 250 in rising order, so each new score belongs at the front of the
    // board and the lowest ones must fall off the end.
    for (int value = 1; value <= 25; ++value) ASSERT_TRUE(center.reportScore("distance", value * 10LL));
    ASSERT_TRUE(center.reportScore("score", 999));
    ASSERT_TRUE(center.reportScore("points", 5'000'000'000));
    settle();
    restart();
    // The instance is fetched again after the restart, so the scores below come from the saved
    // file and not from the earlier run's object.
    const auto& boards = GameCenter::instance().leaderboards();
    const auto distance = boards.scores("distance");
    ASSERT_EQ(distance.size(), Leaderboards::MAX_SCORES);
    EXPECT_EQ(distance.front().result, 250);
    // From 250 down to 60 in steps of 10 makes 20 scores, so the five lowest, 10 to 50, were
    // dropped.
    EXPECT_EQ(distance.back().result, 60);
    EXPECT_EQ(boards.scores("score").front().result, 999);
    EXPECT_EQ(boards.scores("points").front().result, 5'000'000'000) << "scores beyond the int range come back";
}

TEST_F(GameCenterFixture, ABrokenLeaderboardFileIsReportedAndStartsAfresh) {
    auto& center = signedIn();
    ASSERT_TRUE(center.reportScore("distance", 10));
    settle();
    // The file is broken between the teardown and the new start: the old service can no longer
    // write over it, and the new one finds it. The temporary stream closes at the end of its
    // statement, so the text is on disk before the start.
    runtime::Singletons::destroyAll();
    std::ofstream(dataDir() / "gamecenter.json") << "{not json";
    start();
    // The capture has to begin before the instance is first used, because that use reads the file
    // and reports the fault.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(GameCenter::instance().leaderboards().scores("distance").empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("gamecenter.json"), std::string::npos);
}

}   // namespace
}   // namespace platform::services::test
