#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"

#include <string>
#include <string_view>

namespace platform::services {

// The texts of the rate-this-app prompt, in the order they are given at creation.
struct RatingTexts {
    std::string title, message, rateLabel, laterLabel, declineLabel;
};

// When the prompt may appear: after usesUntilPrompt reported launches and eventsUntilPrompt significant events;
// after "later" it waits usesBeforeReminding further launches; promptAtLaunch 0 keeps it from showing at a launch.
struct RatingRules {
    int usesUntilPrompt = 0;
    int eventsUntilPrompt = 0;
    int usesBeforeReminding = 0;
    int promptAtLaunch = 1;
};

// The rate-this-app prompt: created with its texts and rules, it counts the launches it is told of (persisted
// under the data dir) and asks the player once they are enough: rate, later or decline. Rate and decline end it.
class RatingPrompt : public runtime::Singleton<RatingPrompt> {
public:
    explicit RatingPrompt(Lock);

    bool isSupported() const { return _supported; }   // "rating.supported", read at creation
    void create(std::string_view appId, RatingTexts texts, RatingRules rules);
    void reportLaunch();   // may ask, by "rating.prompt"

    int launches() const { return _launches; }

private:
    static constexpr std::string_view FILE_NAME = "rating.json";

    bool due() const;
    void ask();
    void answer(const std::string& outcome);
    void store() const;

    bool _supported;
    bool _created = false;
    bool _asking = false;
    bool _finished = false;   // rated or declined
    int _launches = 0;        // since creation, or since the last "later"
    RatingTexts _texts;
    RatingRules _rules;
    runtime::Lifeline _lifeline;   // answers still queued for this package
};

}   // namespace platform::services
