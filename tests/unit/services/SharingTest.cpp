/*
 * Plays scripted sharing outcomes against Sharing and compares the events it reports. A test feeds
 * rule lines to the hub's script, starts Sharing with a listener that appends to events, makes a
 * request and then runs frames, since the answers are read only after pending work is delivered.
 * Rules, listener and prompter belong to the current services layer, so a loop that rebuilds the
 * layer has to set them up again.
 */
#include "ServicesFixture.h"

#include "platform/services/Sharing.h"

namespace platform::services::test {
namespace {

using Type = SharingEvent::Type;

class SharingFixture : public ServicesFixture {
protected:
    // Each call adds one more listener, so a second call on the same Sharing would record its
    // events twice. The looping tests rebuild the layer in between.
    Sharing& started() {
        events.clear();
        auto& sharing = Sharing::instance();
        sharing.events().add([this](const SharingEvent& e) { events.push_back(e); });
        sharing.create();
        sharing.initFacebook("123456789012345", "");
        return sharing;
    }

    // One frame delivers the sign-in answer, and the clear afterwards leaves events holding only
    // what the test's own request causes.
    Sharing& signedIn() {
        rules("facebook.signin succeed\n");
        auto& sharing = started();
        sharing.signInFacebook("user_likes,user_photos", "publish_stream");
        frame();
        events.clear();
        return sharing;
    }

    std::vector<SharingEvent> events;
};

// The choice matters only for the "ask" rules, where FakePrompter gives it as the answer: 1
// completes the sign-in, 0 cancels the feed dialog.
TEST_F(SharingFixture, OutcomesOfEachDialog) {
    using Request = void (*)(Sharing&);
    const Request signIn = [](Sharing& s) { s.signInFacebook("user_likes,user_photos", "publish_stream"); };
    const Request feed = [](Sharing& s) { s.feedDialog({"name", "caption", "message", "description", "link", "pic"}); };
    const Request compose = [](Sharing& s) { s.openComposer(Sharing::TWITTER_SERVICE, "I swung 300 m"); };
    const Request sheet = [](Sharing& s) { s.openTweetSheet("I swung 300 m"); };
    struct Case {
        const char* rule;
        Request request;
        int choice;
        std::vector<Type> types;
    };
    const Case cases[] = {
        {"facebook.signin succeed", signIn, 0, {Type::FacebookSignedIn}},
        {"facebook.signin cancel", signIn, 0, {Type::FacebookSignInCancelled}},
        {"facebook.signin fail", signIn, 0, {Type::FacebookSignInFailed}},
        {"facebook.signin ask", signIn, 1, {Type::FacebookSignedIn}},
        {"facebook.feed succeed", feed, 0, {Type::FeedFinished}},
        {"facebook.feed cancel", feed, 0, {Type::FeedCancelled}},
        {"facebook.feed fail", feed, 0, {Type::FeedFailed}},
        {"facebook.feed ask", feed, 0, {Type::FeedCancelled}},
        {"twitter.compose succeed", compose, 0, {Type::ComposerFinished}},
        {"twitter.compose ask", compose, 0, {Type::ComposerCancelled}},
        {"twitter.sheet succeed", sheet, 0, {Type::TweetFinished}},
        {"twitter.sheet fail", sheet, 0, {Type::TweetFailed}},
        {"twitter.sheet ask", sheet, 1, {Type::TweetFinished}},
        {"twitter.sheet none", sheet, 0, {}},
    };
    for (const auto& c : cases) {
        freshStart();
        rules(std::string(c.rule) + "\n");
        // Has to follow freshStart(), which replaces the prompter along with the hub.
        prompter->choice = c.choice;
        c.request(started());
        // Ten frames also give an unwanted event time to show up in the "none" case, which expects
        // an empty list.
        settle();
        EXPECT_EQ(typesOf(events), c.types) << c.rule;
    }
}

TEST_F(SharingFixture, ThePageLikeCheckAnswersFromTheLikedIds) {
    rules("facebook.liked 111\n");
    struct Case {
        std::string path;
        bool withToken;
        std::size_t entries;
        Type type;
    };
    // With 111 liked, asking for 222 is still a successful response, only with empty data. A
    // missing token or another path is a failure instead.
    const Case cases[] = {
        {"me/likes/111", true, 1, Type::GraphResponse},
        {"me/likes/222", true, 0, Type::GraphResponse},
        {"me/likes/111", false, 0, Type::GraphFailed},
        {"me/photos", true, 0, Type::GraphFailed},
    };
    for (const auto& c : cases) {
        auto& sharing = signedIn();
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        if (c.withToken) params["access_token"] = sharing.accessToken();
        sharing.graphRequest(c.path, "GET", params);
        frame();
        ASSERT_EQ(events.size(), 1u) << c.path;
        EXPECT_EQ(events[0].type, c.type) << c.path;
        if (c.type == Type::GraphResponse) {
            ASSERT_EQ(events[0].response["data"].size(), c.entries) << c.path;
            if (c.entries) {
                EXPECT_EQ(events[0].response["data"][0]["id"], "111");
            }
        }
        // The script goes with the old layer, so the liked id has to be declared again for the
        // next case.
        restart();
        rules("facebook.liked 111\n");
    }
}

TEST_F(SharingFixture, TheAccessTokenIsRedactedFromTheCallLog) {
    auto& sharing = signedIn();
    ASSERT_TRUE(sharing.isFacebookSignedIn());
    // An empty token would be found at position 0 of each entry, and the search below would prove
    // nothing.
    ASSERT_FALSE(sharing.accessToken().empty());
    sharing.graphRequest("me/likes/111", "GET", {{"access_token", sharing.accessToken()}});
    for (const auto& entry : hub().log().entries())
        EXPECT_EQ(entry.find(sharing.accessToken()), std::string::npos) << entry;
}

// The lack of support outranks the rule that lets the sign-in succeed: even after ten frames no
// event arrives.
TEST_F(SharingFixture, NothingAnswersBeforeTheFacebookSideIsStartedOrWithoutSupport) {
    rules("sharing.supported no\nfacebook.signin succeed\n");
    auto& sharing = started();
    EXPECT_FALSE(sharing.isSupported());
    sharing.signInFacebook("user_likes", "publish_stream");
    settle();
    EXPECT_TRUE(events.empty());
}

}   // namespace
}   // namespace platform::services::test
