/*
 * Counts reported launches, persists the count, and puts a rating question to the player through
 * the hub once the rules are met. The answer comes back later through the hub's queue and either
 * ends the prompting or sets the count back. Launches count only after create has been called on a
 * supported platform.
 */
#include "platform/services/RatingPrompt.h"

#include "platform/services/ServiceHub.h"

namespace platform::services {

RatingPrompt::RatingPrompt(Lock) : _supported(ServiceHub::instance().script().next("rating.supported").is("yes")) {
    ServiceHub::instance().files().read(FILE_NAME, [this](const codec::DataReader& state) {
        _launches = state.integer("launches", 0);
        _finished = state.flag("finished", false);
    });
}

void RatingPrompt::create(std::string_view appId, RatingTexts texts, RatingRules rules) {
    ServiceHub::instance().log().record("rating.create", {std::string(appId), std::to_string(rules.usesUntilPrompt),
                                                          std::to_string(rules.eventsUntilPrompt),
                                                          std::to_string(rules.usesBeforeReminding),
                                                          std::to_string(rules.promptAtLaunch)});
    // The count read from the file is kept, so launches of earlier runs go on counting under the
    // new rules.
    _created = _supported;
    _texts = std::move(texts);
    _rules = rules;
}

void RatingPrompt::reportLaunch() {
    ServiceHub::instance().log().record("rating.launch");
    if (!_created || _finished) return;
    ++_launches;
    // Stored before asking: if the run ends with the question open, the next counted launch finds
    // the count still high enough and asks again.
    store();
    if (due()) ask();
}

// The game reports no significant events, so a rule that waits for some never lets the prompt appear.
bool RatingPrompt::due() const {
    // _asking keeps a second prompt from opening while the first is unanswered.
    return !_asking && _rules.promptAtLaunch != 0 && _rules.eventsUntilPrompt <= 0 &&
           _launches >= _rules.usesUntilPrompt;
}

void RatingPrompt::ask() {
    _asking = true;
    const ServicePrompt prompt{
        ServicePrompt::Kind::Question,
        _texts.title,
        _texts.message,
        {{_texts.laterLabel, "later"}, {_texts.rateLabel, "rate"}, {_texts.declineLabel, "decline"}}};
    ServiceHub::instance().answer("rating.prompt", prompt, _lifeline,
                                  [this](const ServiceOutcome& outcome) { answer(outcome.word); });
}

void RatingPrompt::answer(const std::string& outcome) {
    _asking = false;
    _finished = outcome != "later";
    // With usesUntilPrompt 10 and usesBeforeReminding 3 the count becomes 7, so the third further
    // launch reaches 10 and asks again. A longer wait than usesUntilPrompt makes the count
    // negative, which works the same way.
    if (outcome == "later") _launches = _rules.usesUntilPrompt - _rules.usesBeforeReminding;
    store();
}

void RatingPrompt::store() const {
    ServiceHub::instance().files().write(FILE_NAME, {{"launches", _launches}, {"finished", _finished}});
}

}   // namespace platform::services
