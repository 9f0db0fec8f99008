/*
 * Dispatches calls by method name to a simulated score service. A session flag, set by
 * "initialize" and cleared by "finalize", gates the rest, while the accepted terms live in a file
 * and outlast the session. Prompts go through the hub, so their results arrive later as status
 * reports and not as return values.
 */
#include "platform/services/ScoreServiceExtension.h"

#include "platform/services/ServiceHub.h"

namespace platform::services {

ScoreServiceExtension::ScoreServiceExtension(Report report) : NativeExtension(std::move(report)) {
    ServiceHub::instance().files().read(
        TERMS_FILE, [this](const codec::DataReader& state) { _termsAccepted = state.flag("termsAccepted", false); });
}

// The order of the branches matters: the first three methods are handled before the session check,
// and those after it do nothing and return null without a session. "isTermsOfServiceAccepted"
// therefore gives false, not null, when there is no session.
nlohmann::ordered_json ScoreServiceExtension::call(std::string_view method, const CallArguments& args) {
    if (method == "initialize")
        initialize(args);
    else if (method == "finalize")
        _initialized = false;
    else if (method == "isTermsOfServiceAccepted")
        return _initialized && _termsAccepted;
    else if (!_initialized)
        return nullptr;
    else if (method == "showTermsOfService")
        showTermsOfService();
    else if (method == "openLeaderboards")
        openLeaderboards();
    else if (method == "submitScore")
        _leaderboards.submit(boardOfMode(args.integer(2)), args.int64(0), args.integer(1));
    return nullptr;
}

void ScoreServiceExtension::initialize(const CallArguments& args) {
    // The game secret is registered first, so that the hub's log can redact it from then on.
    ServiceHub::instance().secrets().add(args.text(1));
    _initialized = true;
    report("LOGGING", "session started for game " + args.text(0));
}

// Terms accepted in an earlier run are accepted again without asking; a scripted answer still holds.
void ScoreServiceExtension::showTermsOfService() {
    auto& hub = ServiceHub::instance();
    // The outcome is taken here because it may have to be changed before it is answered. The
    // overload of answer that accepts an outcome is used below, since the other one would take a
    // second outcome from the script.
    auto outcome = hub.script().next("scores.terms");
    if (outcome.is("ask") && _termsAccepted) outcome.word = "accept";
    const ServicePrompt prompt{ServicePrompt::Kind::Question,
                               "Terms of Service",
                               "Accept the terms of use of the score service to submit your scores?",
                               {{"Reject", "reject"}, {"Accept", "accept"}}};
    hub.answer("scores.terms", outcome, prompt, lifeline(),
               [this](const ServiceOutcome& answer) { answerTerms(answer.is("accept")); });
}

void ScoreServiceExtension::answerTerms(bool accepted) {
    _termsAccepted = accepted;
    // A rejection is stored too, so it replaces an earlier acceptance and the next "ask" really
    // asks.
    ServiceHub::instance().files().write(TERMS_FILE, {{"termsAccepted", accepted}});
    report(accepted ? "TOS_ACCEPTED" : "TOS_REJECTED", "terms");
}

void ScoreServiceExtension::openLeaderboards() const {
    const ServicePrompt card{ServicePrompt::Kind::Card, "Leaderboards", _leaderboards.describe(), {{"Close", "close"}}};
    // Closing the card needs no reaction, but the empty callback still lets the hub log the
    // answer.
    ServiceHub::instance().answer("scores.leaderboard", card, lifeline(), [](const ServiceOutcome&) {});
}

}   // namespace platform::services
