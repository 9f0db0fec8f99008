/*
 * Checks how the tutorial's flags pass to and from a saved JSON object, and how its record of
 * completed steps is cleared. The tests share one singleton by type but not by state, since the
 * fixture destroys it after each test. A reset drops the completed steps, while an erase drops the
 * steps and the flags.
 */
#include "tidewhistle/tutorial/Tutorial.h"

#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::ordered_json;
using tidewhistle::Tutorial;

namespace {

class TutorialTest : public ::testing::Test {
protected:
    ~TutorialTest() override { platform::runtime::Singletons::destroyAll(); }
    Tutorial& tutorial = Tutorial::instance();
};

TEST_F(TutorialTest, TheSavedFlagsComeBackAndABrokenOneReadsAsFalseWithALine) {
    // Neighbouring flags differ, so a value read into or written from the one next to it would
    // show. ordered_json compares objects in key order, so writeSave must also keep this order.
    const ordered_json saved = {{"tutorial",
                                 {{"enabled", true},
                                  {"magnetExplained", false},
                                  {"favorableWindsExplained", true},
                                  {"cornucopiaExplained", false},
                                  {"secondChanceExplained", true}}}};
    tutorial.readSave(saved);
    EXPECT_TRUE(tutorial.enabled());
    ordered_json written;
    tutorial.writeSave(written);
    EXPECT_EQ(written, saved);

    testing::internal::CaptureStderr();
    // The flag was true before, so reading false afterwards shows that a text value does not leave
    // the old one standing. The valid flag beside it must still be taken.
    tutorial.readSave({{"tutorial", {{"enabled", "yes"}, {"favorableWindsExplained", true}}}});
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(tutorial.enabled());
    EXPECT_NE(reported.find("tutorial > enabled: found a text"), std::string::npos) << reported;
    tutorial.writeSave(written);
    EXPECT_EQ(written["tutorial"]["favorableWindsExplained"], true);
}

TEST_F(TutorialTest, AStepIsCompleteUntilTheNextResetAndAnEraseForgetsEverything) {
    tutorial.goTo(2);
    // Going to the same step twice must leave nothing extra behind: a single reset clears it.
    tutorial.goTo(2);
    EXPECT_TRUE(tutorial.isStepComplete(2));
    EXPECT_FALSE(tutorial.isStepComplete(0));
    tutorial.reset();
    EXPECT_FALSE(tutorial.isStepComplete(2));

    tutorial.readSave({{"tutorial", {{"enabled", true}, {"magnetExplained", true}}}});
    tutorial.goTo(1001);
    tutorial.erase();
    EXPECT_FALSE(tutorial.isStepComplete(1001));
    ordered_json written;
    tutorial.writeSave(written);
    EXPECT_EQ(written["tutorial"]["magnetExplained"], false);
}

}   // namespace
