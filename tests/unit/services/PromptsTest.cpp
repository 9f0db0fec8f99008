#include "ServicesFixture.h"

#include "platform/services/NativeAlertPackage.h"
#include "platform/services/RatingPrompt.h"

namespace platform::services::test {
namespace {

using RatingFixture = ServicesFixture;
using AlertFixture = ServicesFixture;

const RatingTexts TEXTS{"Rate Tide Whistle", "Enjoying the game?", "Rate it", "Later", "No, thanks"};
constexpr RatingRules RULES{4, 0, 0, 1};

TEST_F(RatingFixture, AsksOnceEnoughLaunchesWereReportedAcrossRuns) {
    for (int run = 1; run <= 3; ++run) {
        restart();
        RatingPrompt::instance().create("", TEXTS, RULES);
        RatingPrompt::instance().reportLaunch();
        settle();
    }
    EXPECT_TRUE(prompter->questions.empty());
    restart();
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
    struct Case { const char* rule; std::size_t askedOverFourLaunches; };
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
            asked += hub().log().entriesOf("rating.prompt").size();
            hub().log().clear();
        }
        EXPECT_EQ(asked, c.askedOverFourLaunches) << c.rule;
    }
}

TEST_F(AlertFixture, AnswersTheChosenIndexBetweenFrames) {
    struct Case { const char* rules; std::vector<int> answers; };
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

} // namespace
} // namespace platform::services::test
