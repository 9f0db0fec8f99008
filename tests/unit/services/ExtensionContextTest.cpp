/*
 * Drives extension contexts through their string-named calls and checks what comes back on three
 * paths: the JSON a call returns at once, the status events delivered by later frames, and the
 * questions and cards that reach the prompter. The fixture's helper subscribes to each context it
 * opens and gathers the events in one list, so tests empty that list between stages. Scripted
 * rules decide an outcome without the player; where they leave it open, the prompter's preset
 * choice does. A context has to be initialised before its calls answer usefully, and destroying it
 * cancels whatever it still has queued.
 */
#include "ServicesFixture.h"

#include "platform/services/ExtensionContext.h"
#include "platform/services/ScoreServiceExtension.h"

#include <filesystem>

namespace platform::services::test {
namespace {

using nlohmann::ordered_json;

class ExtensionFixture : public ServicesFixture {
protected:
    // Returns null when creation is refused, so the listener is added only to a real context. The
    // listener holds a pointer to the fixture and writes to its list, so a context must not
    // deliver events after the fixture is gone.
    std::unique_ptr<ExtensionContext> open(std::string_view id) {
        auto context = ExtensionContext::create(id);
        if (context)
            context->statusEvents().add([this](const StatusEvent& e) { statuses.push_back(e.code + " " + e.level); });
        return context;
    }

    // Each entry is the code, a space and the level, as in "VIDEO_AD_STARTED zone1". It keeps
    // growing across contexts and table rows until a test clears it.
    std::vector<std::string> statuses;
};

TEST_F(ExtensionFixture, ContextsExistOnlyForKnownExtensionsOnPhones) {
    struct Case {
        const char* manufacturer;
        const char* rules;
        std::string_view id;
        bool exists;
    };
    // The first row is the reference: the third changes only the manufacturer, the fourth only the
    // id and the fifth only the rules, and each of those changes alone is enough to get null.
    const Case cases[] = {
        {"Android samsung", "", VIDEO_ADS_ID, true},
        {"iOS Apple", "", SCORE_SERVICE_ID, true},
        {"Linux", "", VIDEO_ADS_ID, false},
        {"Android samsung", "", "test.ext.undeclared", false},
        {"Android samsung", "extension.create fail\n", VIDEO_ADS_ID, false},
    };
    for (const auto& c : cases) {
        manufacturer = c.manufacturer;
        freshStart();
        rules(c.rules);
        EXPECT_EQ(ExtensionContext::create(c.id) != nullptr, c.exists) << c.manufacturer << " " << c.id;
    }
}

TEST_F(ExtensionFixture, VideoAdOutcomes) {
    struct Case {
        const char* rules;
        std::string zone;
        std::vector<std::string> statuses;
        long long amount;
        std::size_t cards;
    };
    // The amount is non-zero only in the rows where the ad finishes: 25 without a rule, 40 when
    // the rule says "yes 40". A scripted finish shows no card, while the unscripted one shows one.
    // "elsewhere" is not among the zones given to initialize, so it is never ready.
    const Case cases[] = {
        {"", "zone1", {"VIDEO_AD_STARTED zone1", "VIDEO_AD_FINISHED zone1"}, 25, 1},
        {"video.ready yes 40\nvideo.show finish\n",
         "zone1",
         {"VIDEO_AD_STARTED zone1", "VIDEO_AD_FINISHED zone1"},
         40,
         0},
        {"video.ready no\n", "zone1", {"VIDEO_AD_NOT_READY zone1"}, 0, 0},
        {"video.show none\n", "zone1", {"VIDEO_AD_STARTED zone1"}, 0, 0},
        {"", "elsewhere", {"VIDEO_AD_NOT_READY elsewhere"}, 0, 0},
    };
    for (const auto& c : cases) {
        freshStart();
        rules(c.rules);
        statuses.clear();
        auto ads = open(VIDEO_ADS_ID);
        // The arguments after the first two are the zones, hence "configured 2 zones" for four
        // arguments.
        ads->call("initialize", {"1.0", "app", "zone1", "zone2"});
        frame();
        // The log event of initialize is checked and cleared here, otherwise it would head the
        // list compared for each row below.
        ASSERT_EQ(statuses, std::vector<std::string>{"LOG configured 2 zones"});
        statuses.clear();
        ads->call("showVideoAd", {c.zone});
        EXPECT_TRUE(statuses.empty()) << "status events come between frames";
        settle();
        EXPECT_EQ(statuses, c.statuses) << c.rules;
        EXPECT_EQ(ads->call("getV4VCAmount", {c.zone}), c.amount) << c.rules;
        EXPECT_EQ(prompter->cards.size(), c.cards) << c.rules;
    }
}

// Follows one context through three states. Before initialize a query returns false and a show
// still answers with an event; after dispose the query returns a null JSON value, which is not the
// same as false.
TEST_F(ExtensionFixture, VideoAdsBeforeInitialiseAndAfterDisposeAnswerNothingUseful) {
    auto ads = open(VIDEO_ADS_ID);
    EXPECT_EQ(ads->call("isVideoAdReady", {"zone1"}), false);
    ads->call("showVideoAd", {"zone1"});
    settle();
    EXPECT_EQ(statuses, std::vector<std::string>{"VIDEO_AD_NOT_READY zone1"});
    ads->call("initialize", {"1.0", "app", "zone1", "zone2"});
    // No frame has run since initialize, so the zones must be usable at once even though its log
    // event still waits.
    EXPECT_EQ(ads->call("isVideoAdReady", {"zone1"}), true);
    ads->dispose();
    EXPECT_TRUE(ads->call("isVideoAdReady", {"zone1"}).is_null());
}

TEST_F(ExtensionFixture, TermsOfServiceOutcomes) {
    struct Case {
        const char* rules;
        int choice;
        const char* status;
        bool accepted;
        std::size_t questions;
    };
    // A scripted answer wins over the preset choice: the first row accepts with choice 0 and asks
    // nothing. Without a script the question is put once, and index 1 accepts while index 0
    // rejects. The third row also shows that the reject rule of the second must not carry over.
    const Case cases[] = {
        {"scores.terms accept\n", 0, "TOS_ACCEPTED terms", true, 0},
        {"scores.terms reject\n", 0, "TOS_REJECTED terms", false, 0},
        {"", 1, "TOS_ACCEPTED terms", true, 1},
        {"", 0, "TOS_REJECTED terms", false, 1},
    };
    for (const auto& c : cases) {
        freshStart();
        rules(c.rules);
        prompter->choice = c.choice;
        statuses.clear();
        auto scores = open(SCORE_SERVICE_ID);
        scores->call("initialize", {"game-id", "game-secret"});
        scores->call("showTermsOfService");
        settle();
        // Asserted, not merely expected, because the next two lines index the list. The session
        // event comes first since initialize was called before the terms were shown.
        ASSERT_EQ(statuses.size(), 2u) << c.rules;
        EXPECT_EQ(statuses[0], "LOGGING session started for game game-id");
        EXPECT_EQ(statuses[1], c.status) << c.rules;
        EXPECT_EQ(scores->call("isTermsOfServiceAccepted"), c.accepted) << c.rules;
        EXPECT_EQ(prompter->questions.size(), c.questions) << c.rules;
    }
}

TEST_F(ExtensionFixture, AcceptedTermsAndLeaderboardsPersistAcrossRuns) {
    prompter->choice = 1;
    auto scores = open(SCORE_SERVICE_ID);
    EXPECT_EQ(scores->call("isTermsOfServiceAccepted"), false) << "nothing answers before initialize";
    scores->call("initialize", {"game-id", "game-secret"});
    scores->call("showTermsOfService");
    // These are submitted before the player's answer to the terms has been delivered, and the card
    // at the end shows that they are kept all the same.
    for (int distance : {75, 1200, 300}) scores->call("submitScore", {distance, 0, 0});
    scores->call("submitScore", {5000, 1, 1});
    settle();
    // The first context goes before the restart, so the second can know the terms and scores only
    // from what was saved.
    scores.reset();

    restart();
    scores = open(SCORE_SERVICE_ID);
    scores->call("initialize", {"game-id", "game-secret"});
    // Checked before any frame runs: the saved acceptance is there as soon as initialize returns,
    // without waiting for an event.
    EXPECT_EQ(scores->call("isTermsOfServiceAccepted"), true);
    settle();
    // Drops the session event of the second initialize, so that the comparison below sees only the
    // answer to the terms.
    statuses.clear();
    scores->call("showTermsOfService");
    scores->call("openLeaderboards");
    settle();
    EXPECT_EQ(statuses, std::vector<std::string>{"TOS_ACCEPTED terms"}) << "accepted earlier: no question";
    EXPECT_TRUE(prompter->questions.empty());
    ASSERT_EQ(prompter->cards.size(), 1u);
    // One card carries both modes. The scores went in as 75, 1200, 300 and are listed from the
    // highest down, and the 5000 submitted with ones instead of zeros has a board of its own.
    EXPECT_EQ(prompter->cards[0].message, "mode 0\n  1. 1200\n  2. 300\n  3. 75\nmode 1\n  1. 5000\n");
}

// A context destroyed while one of its answers is queued (a scripted one, or the player's, who answers only
// afterwards) must not have it delivered: the native side that would take it is gone with the handle.
TEST_F(ExtensionFixture, ADestroyedHandleGetsNoneOfItsQueuedAnswers) {
    struct Case {
        const char* rules;
        std::string_view id;
        const char* method;
        nlohmann::ordered_json args;
        const char* operation;
    };
    // The first and third rows have a scripted answer queued; the second leaves the question to
    // the player, whose answer is held back.
    const Case cases[] = {
        {"scores.terms accept\n", SCORE_SERVICE_ID, "showTermsOfService", ordered_json::array(), "scores.terms"},
        {"", SCORE_SERVICE_ID, "showTermsOfService", ordered_json::array(), "scores.terms"},
        {"video.show finish\n", VIDEO_ADS_ID, "showVideoAd", {"zone1"}, "video.show"},
    };
    for (const auto& c : cases) {
        freshStart();
        rules(c.rules);
        // Makes the prompter store the answer callbacks in its held list, so the test can call
        // them after the context has gone.
        prompter->hold = true;
        auto context = open(c.id);
        context->call("initialize", c.id == SCORE_SERVICE_ID ? ordered_json{"game-id", "game-secret"}
                                                             : ordered_json{"1.0", "app", "zone1"});
        context->call(c.method, c.args);
        // No frame has run yet, so the event queued by initialize is still pending too and must be
        // dropped along with the answer.
        context.reset();
        for (const auto& answer : prompter->held) answer(1);
        settle();
        // front() on an empty list would be undefined, but the message is evaluated only if the
        // expectation fails, and then there is an element.
        EXPECT_TRUE(statuses.empty()) << c.method << ": " << statuses.front();
        EXPECT_TRUE(hub().log().entriesOf(std::string(c.operation) + " ->").empty()) << c.rules;
        // Choice 1 would have accepted the terms. Acceptance must not be saved either once the
        // context is gone, so the file must not appear.
        EXPECT_FALSE(std::filesystem::exists(dataDir() / "scoreservice.json")) << c.rules;
    }
}

TEST_F(ExtensionFixture, ArgumentsOfTheWrongKindAreReportedUnderTheCall) {
    auto scores = open(SCORE_SERVICE_ID);
    scores->call("initialize", {"game-id", "game-secret"});
    ::testing::internal::CaptureStderr();
    scores->call("submitScore", {"far", 0});
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Both faults of the one call are reported, not just the first: index 0 has the wrong kind,
    // index 1 is fine and index 2 is absent. The capture begins after initialize, so the text must
    // match exactly.
    EXPECT_EQ(err, "test.ext.scores.submitScore: arguments[0]: found a text, expected a whole number\n"
                   "test.ext.scores.submitScore: arguments[2]: missing, expected a whole number\n");
    // A rejected call leaves the context working: this is a proper false, not null.
    EXPECT_EQ(scores->call("isTermsOfServiceAccepted"), false);
}

TEST_F(ExtensionFixture, TheGameSecretIsRedacted) {
    auto scores = open(SCORE_SERVICE_ID);
    scores->call("initialize", {"game-id", "c2VjcmV0LXNlY3JldC1zZWNyZXQ="});
    // A further call after initialize, so the log is searched beyond the call that was given the
    // secret.
    scores->call("submitScore", {1, 0, 0});
    for (const auto& entry : hub().log().entries())
        EXPECT_EQ(entry.find("c2VjcmV0LXNlY3JldC1zZWNyZXQ="), std::string::npos) << entry;
}

}   // namespace
}   // namespace platform::services::test
