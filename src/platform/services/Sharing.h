#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"
#include "platform/services/Signal.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform::services {

// An answer of the sharing package; a Graph response carries the parsed answer object.
struct SharingEvent {
    enum class Type {
        FacebookSignedIn,
        FacebookSignInCancelled,
        FacebookSignInFailed,
        GraphResponse,
        GraphFailed,
        FeedFinished,
        FeedCancelled,
        FeedFailed,
        ComposerFinished,
        ComposerCancelled,
        TweetFinished,
        TweetCancelled,
        TweetFailed
    };

    Type type;
    nlohmann::ordered_json response{};
};

// The texts and addresses of one feed post.
struct FeedPost {
    std::string name, caption, message, description, link, picture;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
};

// What the sharing package says and answers in the application's name: the sign-in question, the name the
// simulated network gives the player ("me") and the name of the application's page (in a like of it).
struct SharingTexts {
    std::string signInMessage = "The application would like to access your profile and likes, and post for you.";
    std::string playerName = "Player";
    std::string pageName = "Page";
};

// The sharing package: social-network sign-in with permissions, the access token, Graph requests (the page-like
// check "me/likes/ID" answers from the "facebook.liked" ids, "me" with the player), the feed dialog, and for short
// messages the device's composer and the package's own sheet.
class Sharing : public runtime::Singleton<Sharing> {
public:
    static constexpr std::string_view TWITTER_SERVICE = "twitter";

    explicit Sharing(Lock);

    bool isSupported() const { return _supported; }   // "sharing.supported", read at creation
    void create();
    void initFacebook(std::string_view appId, std::string_view urlSchemeSuffix, SharingTexts texts = {});
    void dispose();

    bool isFacebookSignedIn() const { return !_accessToken.empty(); }
    void signInFacebook(std::string_view readPermissions, std::string_view publishPermissions);   // "facebook.signin"
    const std::string& accessToken() const { return _accessToken; }
    void graphRequest(std::string_view path, std::string_view method, const nlohmann::ordered_json& params);
    void feedDialog(const FeedPost& post);   // "facebook.feed"

    bool isServiceAvailable(std::string_view service);   // "twitter.available" for TWITTER_SERVICE
    void openComposer(std::string_view service, std::string_view message, std::string_view url = {},
                      std::string_view image = {});   // "twitter.compose"
    void openTweetSheet(std::string_view message);    // "twitter.sheet"

    Signal<SharingEvent>& events() { return _events; }

private:
    nlohmann::ordered_json graphAnswer(std::string_view path) const;
    bool facebookReady(std::string_view operation) const;

    bool _supported;
    bool _facebookStarted = false;
    std::string _appId;
    SharingTexts _texts;
    std::string _accessToken;   // empty until signed in
    Signal<SharingEvent> _events;
    runtime::Lifeline _lifeline;   // answers still queued for this package
};

}   // namespace platform::services
