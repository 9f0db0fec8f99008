#include "platform/runtime/NativeAlert.h"

#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::runtime {
namespace {

// What a message box's answer stands for: a dismissal (no button: the box closed, or Escape) is the safe choice,
// never the last button, so a dismissed purchase prompt is no purchase.
TEST(NativeAlert, ADismissalAnswersWithTheSafeChoice) {
    struct Case {
        int buttonId, buttons, safe, chosen;
    };
    for (const Case c : {Case{-1, 2, 0, 0}, Case{-1, 2, 1, 1}, Case{-1, 3, 1, 1}, Case{0, 2, 1, 0}, Case{1, 2, 0, 1},
                         Case{2, 2, 0, 0}, Case{-1, 2, 5, 0}, Case{-1, 2, -1, 0}, Case{-1, 1, 0, 0}})
        EXPECT_EQ(NativeAlert::choiceOf(c.buttonId, c.buttons, c.safe), c.chosen)
            << c.buttonId << " of " << c.buttons << ", safe " << c.safe;
}

TEST(NativeAlert, WithoutAWindowTheScriptedChoiceOrElseTheSafeOneAnswers) {
    struct Case {
        std::optional<int> scripted;
        int safe;
        int chosen;
    };
    for (const Case c :
         {Case{std::nullopt, 0, 0}, Case{std::nullopt, 2, 2}, Case{1, 2, 1}, Case{7, 0, 2}, Case{-3, 2, 0}}) {
        auto& alert = NativeAlert::instance();
        if (c.scripted) alert.setScriptedChoice(*c.scripted);
        std::vector<int> answers;
        alert.show(
            "Buy?", "Buy the gold?", {"Buy", "Later", "Cancel"}, [&](int chosen) { answers.push_back(chosen); },
            c.safe);
        EXPECT_TRUE(answers.empty()) << "answered between frames";
        alert.update();
        EXPECT_EQ(answers, std::vector<int>{c.chosen}) << c.scripted.value_or(-1) << ", safe " << c.safe;
        Singletons::destroyAll();
    }
}

}   // namespace
}   // namespace platform::runtime
