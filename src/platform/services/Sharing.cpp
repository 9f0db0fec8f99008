/*
 * Plays a social-network package locally: requests are written to the hub's log, answered by a
 * scripted outcome and reported as a SharingEvent through _events. hub.answer() gets the operation
 * name, a prompt, _lifeline and a callback that turns the outcome word into an event type.
 * Facebook calls need initFacebook() first, and Graph requests also need the token that sign-in
 * stores; dispose() clears both. The Twitter calls need no such start.
 */
#include "platform/services/Sharing.h"

#include "platform/codec/DataReader.h"
#include "platform/services/ServiceHub.h"

#include <functional>

namespace platform::services {

using nlohmann::ordered_json;
using Type = SharingEvent::Type;

namespace {

constexpr std::string_view LIKES_PATH = "me/likes/";

// In a declaration the outcome word itself is the fact, here the id of a liked object.
bool isLiked(std::string_view objectId) {
    for (const auto& liked : ServiceHub::instance().script().declarations("facebook.liked"))
        if (liked.word == objectId) return true;
    return false;
}

}   // namespace

// next() can use up a queued "sharing.supported" rule, so the answer is taken once and kept.
Sharing::Sharing(Lock) : _supported(ServiceHub::instance().script().next("sharing.supported").is("yes")) {}

void Sharing::create() {
    ServiceHub::instance().log().record("sharing.create");
}

void Sharing::initFacebook(std::string_view appId, std::string_view urlSchemeSuffix, SharingTexts texts) {
    ServiceHub::instance().log().record("facebook.init", {std::string(appId), std::string(urlSchemeSuffix)});
    _appId = appId;
    _texts = std::move(texts);
    // When sharing is unsupported this stays false, and later Facebook calls are logged as
    // ignored.
    _facebookStarted = _supported;
}

void Sharing::dispose() {
    ServiceHub::instance().log().record("sharing.dispose");
    _facebookStarted = false;
    _accessToken.clear();
}

// Facebook calls made before the package was started are logged and never answered.
bool Sharing::facebookReady(std::string_view operation) const {
    if (!_facebookStarted) ServiceHub::instance().log().record(std::string(operation) + " ignored", {"not started"});
    return _facebookStarted;
}

void Sharing::signInFacebook(std::string_view readPermissions, std::string_view publishPermissions) {
    auto& hub = ServiceHub::instance();
    hub.log().record("facebook.signin", {std::string(readPermissions), std::string(publishPermissions)});
    if (!facebookReady("facebook.signin")) return;
    // safeChoice stays 0, so Cancel has to remain first in the list for a dismissed prompt to
    // cancel.
    const ServicePrompt prompt{
        ServicePrompt::Kind::Question, "Facebook", _texts.signInMessage, {{"Cancel", "cancel"}, {"OK", "succeed"}}};
    hub.answer("facebook.signin", prompt, _lifeline, [this](const ServiceOutcome& outcome) {
        if (outcome.is("succeed")) {
            // The token depends on the app id alone, so signing in again during the same run gives
            // the same one.
            _accessToken = "fbtok-" + std::to_string(std::hash<std::string>{}(_appId + "-player"));
            ServiceHub::instance().secrets().add(_accessToken);
            return _events.emit({Type::FacebookSignedIn});
        }
        // Any word other than "succeed" and "cancel" counts as a failure.
        _events.emit({outcome.is("cancel") ? Type::FacebookSignInCancelled : Type::FacebookSignInFailed});
    });
}

void Sharing::graphRequest(std::string_view path, std::string_view method, const ordered_json& params) {
    auto& hub = ServiceHub::instance();
    hub.log().record("facebook.graph", {std::string(method), std::string(path), params.dump()});
    if (!facebookReady("facebook.graph")) return;
    const codec::DataReader request(params, "facebook.graph " + std::string(path));
    // Without the signed-in test, an empty "access_token" would match the empty _accessToken of a
    // player who has not signed in.
    const bool authorised = isFacebookSignedIn() && request.text("access_token", "") == _accessToken;
    request.reportFaults({});
    // The token check and the Graph answer are settled now and carried into the callback, because
    // path is only a view and may be gone when the outcome arrives. A dispose() in between does
    // not change them.
    hub.answer(
        "facebook.graph", {}, _lifeline, [this, authorised, answer = graphAnswer(path)](const ServiceOutcome& outcome) {
            if (!outcome.is("succeed") || !authorised || answer.is_null())
                return _events.emit({Type::GraphFailed, {{"error", authorised ? "unknown path" : "invalid token"}}});
            _events.emit({Type::GraphResponse, answer});
        });
}

// Null stands for a path it does not know. "me/likes/42" gives a "data" array holding an entry for
// 42 when that id is declared as liked, and an empty array otherwise.
ordered_json Sharing::graphAnswer(std::string_view path) const {
    if (path == "me") return {{"id", "100000000000001"}, {"name", _texts.playerName}};
    if (!path.starts_with(LIKES_PATH)) return nullptr;
    const auto objectId = path.substr(LIKES_PATH.size());
    auto data = ordered_json::array();
    if (isLiked(objectId)) data.push_back({{"id", objectId}, {"name", _texts.pageName}});
    return {{"data", data}};
}

void Sharing::feedDialog(const FeedPost& post) {
    auto& hub = ServiceHub::instance();
    hub.log().record("facebook.feed",
                     {post.name, post.caption, post.message, post.description, post.link, post.picture});
    if (!facebookReady("facebook.feed")) return;
    const ServicePrompt prompt{ServicePrompt::Kind::Question,
                               "Post to Facebook",
                               post.name + "\n" + post.message + "\n" + post.description,
                               {{"Cancel", "cancel"}, {"Post", "succeed"}}};
    hub.answer("facebook.feed", prompt, _lifeline, [this](const ServiceOutcome& outcome) {
        _events.emit({outcome.is("succeed")  ? Type::FeedFinished
                      : outcome.is("cancel") ? Type::FeedCancelled
                                             : Type::FeedFailed});
    });
}

bool Sharing::isServiceAvailable(std::string_view service) {
    ServiceHub::instance().log().record("twitter.available", {std::string(service)});
    // The name is compared first, so asking about another service uses up no "twitter.available"
    // rule.
    return service == TWITTER_SERVICE && ServiceHub::instance().script().next("twitter.available").is("yes");
}

// The url and image go to the log only; the prompt shows just the message.
void Sharing::openComposer(std::string_view service, std::string_view message, std::string_view url,
                           std::string_view image) {
    auto& hub = ServiceHub::instance();
    hub.log().record("twitter.compose",
                     {std::string(service), std::string(message), std::string(url), std::string(image)});
    const ServicePrompt prompt{
        ServicePrompt::Kind::Question, "Tweet", std::string(message), {{"Cancel", "cancel"}, {"Send", "succeed"}}};
    hub.answer("twitter.compose", prompt, _lifeline, [this](const ServiceOutcome& outcome) {
        // The composer has no failure event, so every outcome but "succeed" is reported as
        // ComposerCancelled.
        _events.emit({outcome.is("succeed") ? Type::ComposerFinished : Type::ComposerCancelled});
    });
}

void Sharing::openTweetSheet(std::string_view message) {
    auto& hub = ServiceHub::instance();
    hub.log().record("twitter.sheet", {std::string(message)});
    const ServicePrompt prompt{
        ServicePrompt::Kind::Question, "Tweet", std::string(message), {{"Cancel", "cancel"}, {"Tweet", "succeed"}}};
    hub.answer("twitter.sheet", prompt, _lifeline, [this](const ServiceOutcome& outcome) {
        _events.emit({outcome.is("succeed")  ? Type::TweetFinished
                      : outcome.is("cancel") ? Type::TweetCancelled
                                             : Type::TweetFailed});
    });
}

}   // namespace platform::services
