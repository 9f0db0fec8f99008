/*
 * Checks when the rating prompt asks and which index an alert answers with, whether the answer is
 * scripted, chosen or a dismissal. The rating tests count reported launches within a run and
 * across restarts. The alert tests go through the alert package first and then through a prompter
 * built on the same runtime alert. In those without a script, the runtime alert must be updated
 * before the frames run, since the update produces the answer that the frames deliver.
 */
#include "ServicesFixture.h"

#include "platform/runtime/NativeAlert.h"
#include "platform/services/AlertPrompter.h"
#include "platform/services/NativeAlertPackage.h"
#include "platform/services/RatingPrompt.h"

#include <optional>

namespace platform::services::test {
namespace {

using runtime::Lifeline;

using RatingFixture = ServicesFixture;
using AlertFixture = ServicesFixture;

// The first text is the title. In the question that is put, "Rate it" is the choice at index 1.
const RatingTexts TEXTS{"Rate Tide Whistle", "Enjoying the game?", "Rate it", "Later", "No, thanks"};
// The first number is the count of launches needed: with 4, three runs stay silent and the fourth
// asks.
constexpr RatingRules RULES{4, 0, 0, 1};

TEST_F(RatingFixture, AsksOnceEnoughLaunchesWereReportedAcrossRuns) {
    for (int run = 1; run <= 3; ++run) {
        // Each pass is a new run that reports a single launch, so the count can reach four only if
        // it is saved between runs.
        restart();
        RatingPrompt::instance().create("", TEXTS, RULES);
        RatingPrompt::instance().reportLaunch();
        settle();
    }
    EXPECT_TRUE(prompter->questions.empty());
    restart();
    // Index 1 is "Rate it". Choosing it ends the matter, which the further launch below relies on.
    prompter->choice = 1;
    RatingPrompt::instance().create("", TEXTS, RULES);
    RatingPrompt::instance().reportLaunch();
    settle();
    ASSERT_EQ(prompter->questions.size(), 1u);
    EXPECT_EQ(prompter->questions[0].title, "Rate Tide Whistle");
    EXPECT_EQ(prompter->questions[0].choices[1].label, "Rate it");
    RatingPrompt::instance().reportLaunch();
    settle();
    EXPECT_EQ(prompter->questions.size(), 1u) << "rated: never asked again";
}

TEST_F(RatingFixture, LaterWaitsTheReminderLaunchesAndDeclineEndsIt) {
    struct Case {
        const char* rule;
        std::size_t askedOverFourLaunches;
    };
    // With a first number of 1 the question is due at the first launch. "later" brings it back at
    // each of the next three, giving 4, while "decline" and "rate" leave it at 1.
    for (const auto& c : {Case{"rating.prompt later\n", 4}, Case{"rating.prompt decline\n", 1},
                          Case{"rating.prompt rate\n", 1}, Case{"rating.supported no\n", 0}}) {
        freshStart();
        rules(c.rule);
        auto& prompt = RatingPrompt::instance();
        prompt.create("", TEXTS, {1, 0, 1, 1});
        std::size_t asked = 0;
        for (int launch = 0; launch < 4; ++launch) {
            prompt.reportLaunch();
            settle();
            // Counted from the call log, because scripted answers need no question from the
            // prompter. Clearing the log after each launch keeps an entry from being counted
            // again.
            asked += hub().log().entriesOf("rating.prompt").size();
            hub().log().clear();
        }
        EXPECT_EQ(asked, c.askedOverFourLaunches) << c.rule;
    }
}

TEST_F(AlertFixture, AnswersTheChosenIndexBetweenFrames) {
    struct Case {
        const char* rules;
        std::vector<int> answers;
    };
    // In the last row a choice is scripted as well, but an unsupported alert never answers.
    for (const auto& c : {Case{"alert.show choose 1\n", {1}}, Case{"alert.show choose 0\n", {0}},
                          Case{"alert.show none\n", {}}, Case{"alert.supported no\nalert.show choose 1\n", {}}}) {
        freshStart();
        rules(c.rules);
        std::vector<int> answers;
        NativeAlertPackage::instance().show("Quit?", "Leave the game?", {"No", "Yes"},
                                            [&](int chosen) { answers.push_back(chosen); });
        EXPECT_TRUE(answers.empty()) << c.rules;
        settle();
        EXPECT_EQ(answers, c.answers) << c.rules;
    }
}

// Without a scripted choice the runtime's alert answers as a dismissal would: with the safe button the caller
// names, the first by default, and never with the last.
TEST_F(AlertFixture, ADismissedAlertAnswersWithTheSafeChoice) {
    struct Case {
        std::optional<int> safe;
        int answer;
    };
    // There are three buttons, so 9 is out of range and falls back to index 0, just as naming no
    // safe button does. 1 is valid and is answered as it stands.
    for (const Case c : {Case{std::nullopt, 0}, Case{1, 1}, Case{0, 0}, Case{9, 0}}) {
        freshStart();
        std::vector<int> answers;
        auto record = [&](int chosen) { answers.push_back(chosen); };
        auto& alert = NativeAlertPackage::instance();
        // Two separate calls, because only leaving the argument out exercises the default.
        if (c.safe)
            alert.show("Quit?", "Leave the game?", {"Quit", "Stay", "Later"}, record, *c.safe);
        else
            alert.show("Quit?", "Leave the game?", {"Stay", "Quit", "Later"}, record);
        // Nothing was pressed, so this update ends the alert as dismissed. The callback still
        // waits for the frames run by the next line.
        runtime::NativeAlert::instance().update();
        settle();
        EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.safe.value_or(-1);
    }
}

TEST_F(AlertFixture, TheAlertPrompterAnswersADismissedQuestionWithItsSafeChoice) {
    // Replaces the fixture's recording prompter, so the questions now go to the runtime alert.
    hub().setPrompter(std::make_unique<AlertPrompter>(true));
    std::vector<std::string> outcomes;
    // Declared outside the loop because an answer is dropped once its target is gone.
    const Lifeline target;
    for (int safe : {0, 1}) {
        const ServicePrompt prompt{
            ServicePrompt::Kind::Question, "Buy", "?", {{"Buy", "succeed"}, {"Cancel", "cancel"}}, safe};
        hub().answer("billing.purchase", prompt, target, [&](const ServiceOutcome& o) { outcomes.push_back(o.word); });
        runtime::NativeAlert::instance().update();
        settle();
    }
    // The same two choices are offered both times, so only the safe index differs: 0 gives
    // "succeed" and 1 gives "cancel".
    EXPECT_EQ(outcomes, (std::vector<std::string>{"succeed", "cancel"}));
}

}   // namespace
}   // namespace platform::services::test
