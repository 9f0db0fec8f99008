/*
 * Runs each operation behind the state set by the one before: initialize turns support into
 * _initialized, sign-in needs that and sets _authenticated, and reports and the leaderboard view
 * need _authenticated. Past its gate, an operation takes one scripted outcome and hands it to the
 * hub, whose answer comes back through a callback. A true return therefore means only that the
 * request was accepted; a false one means that no answer or event follows.
 */
#include "platform/services/GameCenter.h"

#include "platform/services/ServiceHub.h"

namespace platform::services {

using Type = GameCenterEvent::Type;

GameCenter::GameCenter(Lock) : _supported(ServiceHub::instance().script().next("gamecenter.supported").is("yes")) {}

void GameCenter::initialize() {
    ServiceHub::instance().log().record("gamecenter.initialize");
    _initialized = _supported;
}

// Support is left as it was, so initialize works again afterwards, but the player has to sign in
// anew.
void GameCenter::dispose() {
    ServiceHub::instance().log().record("gamecenter.dispose");
    _initialized = _authenticated = false;
}

bool GameCenter::authenticateLocalPlayer() {
    auto& hub = ServiceHub::instance();
    hub.log().record("gamecenter.authenticate");
    if (!_initialized) return raise("gamecenter.authenticate", "Game Center is not available on this device");
    // The outcome is taken here, before hub.answer, because "raise" has to become a false return
    // while the caller is still waiting.
    const auto outcome = hub.script().next("gamecenter.authenticate");
    if (outcome.is("raise")) return raise("gamecenter.authenticate", "scripted");
    // Each button carries an outcome word, so pressing "Sign In" reaches the callback as
    // "succeed", just as a scripted success does.
    const ServicePrompt prompt{ServicePrompt::Kind::Question,
                               "Game Center",
                               "Sign in to Game Center?",
                               {{"Cancel", "fail"}, {"Sign In", "succeed"}}};
    hub.answer("gamecenter.authenticate", outcome, prompt, _lifeline, [this](const ServiceOutcome& answer) {
        // A failed answer also clears an earlier sign-in.
        _authenticated = answer.is("succeed");
        _events.emit({_authenticated ? Type::Authenticated : Type::NotAuthenticated});
    });
    return true;
}

bool GameCenter::reportScore(std::string_view leaderboardId, long long value) {
    auto& hub = ServiceHub::instance();
    hub.log().record("gamecenter.report", {std::string(leaderboardId), std::to_string(value)});
    if (!_authenticated) return raise("gamecenter.report", "the local player is not signed in");
    const auto outcome = hub.script().next("gamecenter.report");
    if (outcome.is("raise")) return raise("gamecenter.report", "scripted");
    hub.answer("gamecenter.report", outcome, {}, _lifeline,
               [this, id = std::string(leaderboardId), value](const ServiceOutcome& answer) {
                   const bool reported = answer.is("succeed");
                   // The score is stored before the event goes out, so a listener that reads the
                   // leaderboards already finds it. No level is passed, so these boards rank by
                   // value alone.
                   if (reported) _leaderboards.submit(id, value);
                   _events.emit({reported ? Type::ScoreReported : Type::ScoreNotReported, id});
               });
    return true;
}

bool GameCenter::showStandardLeaderboard() {
    auto& hub = ServiceHub::instance();
    hub.log().record("gamecenter.leaderboard");
    if (!_authenticated) return raise("gamecenter.leaderboard", "the local player is not signed in");
    const auto outcome = hub.script().next("gamecenter.leaderboard");
    if (outcome.is("raise")) return raise("gamecenter.leaderboard", "scripted");
    // The text is built now, so scores that arrive while the card is open do not appear on it.
    // Closing it sends no event.
    const ServicePrompt card{ServicePrompt::Kind::Card, "Leaderboards", _leaderboards.describe(), {{"Close", "close"}}};
    hub.answer("gamecenter.leaderboard", outcome, card, _lifeline, [](const ServiceOutcome&) {});
    return true;
}

// Stands in for an exception: it logs the operation with " raised" and the reason, and returns
// false so that callers can return its result directly.
bool GameCenter::raise(std::string_view operation, std::string_view reason) const {
    ServiceHub::instance().log().record(std::string(operation) + " raised", {std::string(reason)});
    return false;
}

}   // namespace platform::services
