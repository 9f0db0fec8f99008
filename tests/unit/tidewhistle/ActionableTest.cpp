/*
 * Checks how a reward turns into the text shown to the player and how a list of rewards is read
 * from game data. A description is built in two steps: the amount is worded from the reward's type
 * and data, then placed in the form asked for, such as "Gives %s". The wordings are taken over by
 * setupText(), so it has to run after the texts are loaded and again whenever they change.
 */
#include "PowerUpFixture.h"
#include "support/TemporaryDirectory.h"

#include "platform/codec/DataReader.h"
#include "tidewhistle/store/Actionable.h"

#include <gtest/gtest.h>

#include <string>

using tidewhistle::Actionable;
using tidewhistle::Constants;
using Data = nlohmann::ordered_json;

namespace {

// The game's own texts and the fixture's four power-ups, whose magnet's level 1 adds 2 s.
class ActionableDescription : public PowerUpFixture {
protected:
    // The base set-up comes first because setupText() takes its wordings from the texts loaded by
    // then.
    void SetUp() override {
        PowerUpFixture::SetUp();
        Actionable::setupText();
    }
};

// Percentages are cut toward zero, so 0.257 gives 25 and -0.257 gives -25 behind the fixed plus
// sign, hence "+-25%". A bonus without a value reads as 0. An unknown upgrade level leaves the
// amount blank after the power-up's name, while an unknown power-up or form empties the whole
// text.
TEST_F(ActionableDescription, EachRewardInTheFormAsked) {
    struct Case {
        int type;
        Data data;
        int form;
        const char* expected;
    };
    // The 0.29 case guards the cut against floating point: 0.29 * 100 is slightly below 29 in a
    // double, so a bare cut would show 28%.
    const Case cases[] = {
        {Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY,
         {{"value", 1500}},
         Constants::ACTIONABLE_REWARD,
         "Gives 1,500 gold"},
        {Constants::ACTIONABLE_TYPE_GIVE_PREMIUM_CURRENCY,
         {{"value", 12}},
         Constants::ACTIONABLE_REWARDED,
         "Rewarded: 12 black pearls"},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS,
         {{"value", 0.25}},
         Constants::ACTIONABLE_BONUS,
         "Bonus: +25% run distance"},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_GOLD_VALUE_BONUS,
         {{"value", 0.257}},
         Constants::ACTIONABLE_BONUSED,
         "Bonus owned: +25% gold value"},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS,
         {{"value", 0.29}},
         Constants::ACTIONABLE_BONUS,
         "Bonus: +29% score"},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS,
         {{"value", -0.257}},
         Constants::ACTIONABLE_BONUS,
         "Bonus: +-25% score"},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS,
         {{"value", 0}},
         Constants::ACTIONABLE_BONUS,
         "Bonus: +0% run distance"},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS, Data::object(), Constants::ACTIONABLE_BONUS,
         "Bonus: +0% run distance"},
        {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE,
         {{"powerUpId", 0}, {"upgradeId", 1}},
         Constants::ACTIONABLE_UPGRADE,
         "Upgrade: Magnet +2.0 s"},
        {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE,
         {{"powerUpId", 0}, {"upgradeId", 9}},
         Constants::ACTIONABLE_UPGRADED,
         "Upgraded: Magnet "},
        {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE,
         {{"powerUpId", 7}, {"upgradeId", 1}},
         Constants::ACTIONABLE_UPGRADE,
         ""},
        {Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, {{"value", 1500}}, 6, ""},
        {Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, {{"value", 1500}}, -1, ""},
    };
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    for (const Case& c : cases)
        EXPECT_EQ((Actionable{c.type, c.data}.getDescription(c.form)), c.expected) << c.type << " " << c.data;
}

// A currency amount is cut to whole coins first, so 0.5 counts as 0 and yields no text. This
// differs from the bonuses, where 0 still reads "+0%".
TEST_F(ActionableDescription, RewardsWithoutADescriptionAreEmptyInEveryForm) {
    struct Case {
        int type;
        Data data;
    };
    const Case cases[] = {
        {Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, {{"value", 0}}},
        {Constants::ACTIONABLE_TYPE_GIVE_PREMIUM_CURRENCY, {{"value", 0}}},
        {Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, {{"value", 0.5}}},   // no whole coin
        {Constants::ACTIONABLE_TYPE_NONE, {{"value", 5}}},
        {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_CONSUMABLE, {{"powerUpId", 0}, {"value", 3}}},
        {Constants::ACTIONABLE_TYPE_GIVE_MOUNT, {{"mountId", 1}}},
        {Constants::ACTIONABLE_TYPE_GIVE_START_AHEAD_CONSUMABLE, {{"startAheadId", 0}, {"value", 1}}},
        {Constants::ACTIONABLE_TYPE_GIVE_GAME_MODE_RUN, {{"unlockDistance", 5000}}},
    };
    // Walks the form numbers from ACTIONABLE_REWARD up to ACTIONABLE_BONUSED, so it relies on the
    // forms being consecutive numbers with these two at the ends.
    for (const Case& c : cases)
        for (int form = Constants::ACTIONABLE_REWARD; form <= Constants::ACTIONABLE_BONUSED; ++form)
            EXPECT_EQ((Actionable{c.type, c.data}.getDescription(form)), "") << c.type << " in form " << form;
}

// A '%' in a filled amount stays as it is: the form is filled with the finished amount, never formatted again.
TEST_F(ActionableDescription, APercentSignInAnAmountIsNotAPlaceholderOfTheForm) {
    const testsupport::TemporaryDirectory folder("tw-texts");
    // Filling "%s%%s gold" with 3 gives "3%s gold", as "%%" stands for one percent sign.
    // Formatting that result again would take the remaining "%s" for a placeholder.
    folder.write("texts/en.json", R"({"actionable.t0001": "Gives %s", "actionable.t0007": "%s%%s gold"})");
    testing::internal::CaptureStderr();   // the texts this file lacks are reported
    ASSERT_TRUE(ostrane::TextManager::instance().init(ostrane::AssetFolder(folder.path()), "en"));
    // The fixture has already set up the game's own wordings, so they are taken again from the
    // file just loaded.
    Actionable::setupText();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ((Actionable{Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, {{"value", 3}}}.getDescription(
                  Constants::ACTIONABLE_REWARD)),
              "Gives 3%s gold");
}

// The three rewards cover a complete one, one without a type and one whose data is null. None of
// them may be dropped or reordered, and none counts as a reading error.
TEST(ActionableList, TheRewardsOfAnEntryInOrder) {
    const Data entry = {{"actionables",
                         {{{"type", Constants::ACTIONABLE_TYPE_GIVE_MOUNT}, {"data", {{"mountId", 1}}}},
                          {{"data", {{"value", 2}}}},
                          {{"type", Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS}, {"data", nullptr}}}}};
    const platform::codec::DataReader reader(entry, "dat17");
    const std::vector<Actionable> rewards = Actionable::readList(reader);
    EXPECT_TRUE(reader.ok());
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].type, Constants::ACTIONABLE_TYPE_GIVE_MOUNT);
    EXPECT_EQ(rewards[0].data, (Data{{"mountId", 1}}));
    EXPECT_EQ(rewards[1].type, Constants::ACTIONABLE_TYPE_NONE) << "a reward without a type does nothing";
    EXPECT_TRUE(rewards[2].data.is_null()) << "data as it stands";
    // An entry that has no "actionables" key gives an empty list.
    EXPECT_TRUE(Actionable::readList(platform::codec::DataReader(Data::object(), "dat17")).empty());
}

}   // namespace
