/*
 * Checks that rewards granted through Game can be taken back. The fixture brings a headless game
 * to its main menu and writes the events it hears into one list of strings. The first test sends
 * each reward through processActionables and then undoProcessActionables, comparing the list and,
 * where there is one, the changed amount after both steps. The second takes back more than is
 * owned and expects zero. Balances and bonuses live in singletons, so a case reads them through
 * small free functions.
 */
#include "HeadlessGame.h"

#include "platform/scene/Event.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/billing/BillingManager.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/store/Actionable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace tidewhistle;
using nlohmann::ordered_json;

namespace {

// The game at its main menu, with a recorder of the balance announcements and the reward events of Game, each as
// "EVENT payload".
struct Rewards : ::testing::Test {
    HeadlessGame game;
    std::vector<std::string> heard;

    // SetUp and TearDown both walk this list, so registrations and removals stay matched. The
    // event of a new reward type must be added here, or it goes unheard and its case finds an
    // empty list.
    static constexpr std::string_view GAME_EVENTS[] = {
        Constants::EVENT_POWER_UP_UPGRADE_PURCHASED,
        Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED,
        Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASED,
        Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED,
        Constants::EVENT_START_AHEAD_CONSUMABLE_PURCHASED,
        Constants::EVENT_START_AHEAD_CONSUMABLE_PURCHASE_CANCELLED,
        Constants::EVENT_MOUNT_PURCHASED,
        Constants::EVENT_MOUNT_PURCHASE_CANCELLED,
        Constants::EVENT_GAME_MODE_RUN_PURCHASED,
        Constants::EVENT_GAME_MODE_RUN_PURCHASE_CANCELLED,
    };

    void SetUp() override {
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        // Listening starts only once the menu is reached, so announcements made during start-up
        // are not recorded.
        BillingManager::instance().addEventListener(Constants::EVENT_BALANCE_CHANGED, this, &Rewards::onEvent);
        for (const auto type : GAME_EVENTS) Game::instance().addEventListener(type, this, &Rewards::onEvent);
    }
    // The listeners go while the fixture is still whole. Members are destroyed in reverse order,
    // heard before game, so an event sent while the game closes down would otherwise be written to
    // a dead vector.
    void TearDown() override {
        BillingManager::instance().removeEventListener(Constants::EVENT_BALANCE_CHANGED, this, &Rewards::onEvent);
        for (const auto type : GAME_EVENTS) Game::instance().removeEventListener(type, this, &Rewards::onEvent);
    }
    void onEvent(platform::scene::Event& event) {
        // An event without a JSON payload is noted by its name alone, as the balance announcements
        // are. ordered_json keeps keys in insertion order, so the dumped text can be compared
        // literally.
        const auto* payload = event.data<const ordered_json>();
        heard.push_back(std::string(event.type()) + (payload ? " " + payload->dump() : ""));
    }
};

// This and the next four readers share one signature returning double, so whole credits and
// fractional bonuses both fit the amount field of a case.
double standard() {
    return BillingManager::instance().standardCurrencyCredits();
}
double premium() {
    return BillingManager::instance().premiumCurrencyCredits();
}
double distanceBonus() {
    return GameStatsManager::instance().runDistanceBonus();
}
double goldValueBonus() {
    return GameStatsManager::instance().runGoldValueBonus();
}
double scoreBonus() {
    return GameStatsManager::instance().runScoreBonus();
}

TEST_F(Rewards, EachTypeIsAppliedAndTakenBackAsAPair) {
    const std::string balance(Constants::EVENT_BALANCE_CHANGED);
    struct Case {
        int type;
        ordered_json data;
        std::function<double()> amount;   // what the reward changes, none for an announced reward
        // The total expected after the reward, not the change: 30 given on top of 100 is 130. Not
        // looked at when amount is empty.
        double applied;
        std::vector<std::string> applyHeard, undoHeard;
    };
    // The bonus rows count on a bonus of 1 at the start, so 0.25 gives 1.25. The NONE row carries
    // a value of 5 to show that it is ignored: the balance stays at 100 and nothing is heard.
    const Case cases[] = {
        {Constants::ACTIONABLE_TYPE_NONE, {{"value", 5}}, standard, 100, {}, {}},
        {Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, {{"value", 30}}, standard, 130, {balance}, {balance}},
        {Constants::ACTIONABLE_TYPE_GIVE_PREMIUM_CURRENCY, {{"value", 4}}, premium, 14, {balance}, {balance}},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS, {{"value", 0.25}}, distanceBonus, 1.25, {}, {}},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_GOLD_VALUE_BONUS, {{"value", 0.5}}, goldValueBonus, 1.5, {}, {}},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS, {{"value", 2}}, scoreBonus, 3, {}, {}},
        {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE,
         {{"powerUpId", 0}, {"upgradeId", 1}},
         nullptr,
         0,
         {"EVENT_POWER_UP_UPGRADE_PURCHASED {\"powerUpId\":0,\"upgradeId\":1}"},
         {"EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED {\"powerUpId\":0,\"upgradeId\":1}"}},
        {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_CONSUMABLE,
         {{"powerUpId", 2}, {"value", 3}},
         nullptr,
         0,
         {"EVENT_POWER_UP_CONSUMABLE_PURCHASED {\"powerUpId\":2,\"value\":3}"},
         {"EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED {\"powerUpId\":2,\"value\":3}"}},
        {Constants::ACTIONABLE_TYPE_GIVE_START_AHEAD_CONSUMABLE,
         {{"startAheadId", 1}, {"value", 2}},
         nullptr,
         0,
         {"EVENT_START_AHEAD_CONSUMABLE_PURCHASED {\"startAheadId\":1,\"value\":2}"},
         {"EVENT_START_AHEAD_CONSUMABLE_PURCHASE_CANCELLED {\"startAheadId\":1,\"value\":2}"}},
        {Constants::ACTIONABLE_TYPE_GIVE_MOUNT,
         {{"mountId", 1}},
         nullptr,
         0,
         {"EVENT_MOUNT_PURCHASED {\"mountId\":1}"},
         {"EVENT_MOUNT_PURCHASE_CANCELLED {\"mountId\":1}"}},
        {Constants::ACTIONABLE_TYPE_GIVE_GAME_MODE_RUN,
         {{"unlockDistance", 5000}},
         nullptr,
         0,
         {"EVENT_GAME_MODE_RUN_PURCHASED {\"unlockDistance\":5000}"},
         {"EVENT_GAME_MODE_RUN_PURCHASE_CANCELLED {\"unlockDistance\":5000}"}},
    };
    for (const Case& c : cases) {
        // Every case starts from the same balances, which the totals of the currency rows build
        // on. This comes before heard is cleared, so an announcement caused by the setters does
        // not count.
        BillingManager::instance().setStandardCurrencyCredits(100);
        BillingManager::instance().setPremiumCurrencyCredits(10);
        // The bonuses are not reset between cases, so the starting amount is read here and the
        // undo must lead back to it.
        const double before = c.amount ? c.amount() : 0;
        const std::vector<Actionable> rewards{{c.type, c.data}};
        heard.clear();
        Game::instance().processActionables(rewards);
        EXPECT_EQ(heard, c.applyHeard) << "type " << c.type;
        if (c.amount) {
            EXPECT_DOUBLE_EQ(c.amount(), c.applied) << "type " << c.type;
        }

        // Cleared again so that the undo is judged by its own events alone.
        heard.clear();
        Game::instance().undoProcessActionables(rewards);
        EXPECT_EQ(heard, c.undoHeard) << "type " << c.type;
        if (c.amount) {
            EXPECT_DOUBLE_EQ(c.amount(), before) << "type " << c.type;
        }
    }
}

TEST_F(Rewards, TakingBackMoreThanThereIsLeavesZero) {
    struct Case {
        int type;
        std::function<double()> amount;
    };
    const Case cases[] = {
        {Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, standard},
        {Constants::ACTIONABLE_TYPE_GIVE_PREMIUM_CURRENCY, premium},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS, distanceBonus},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_GOLD_VALUE_BONUS, goldValueBonus},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS, scoreBonus},
    };
    // Both balances lie below the 40 taken back: 20 - 40 would be -20 and 3 - 40 would be -37.
    BillingManager::instance().setStandardCurrencyCredits(20);
    BillingManager::instance().setPremiumCurrencyCredits(3);
    for (const Case& c : cases) {
        // Nothing was granted beforehand, so the undo has no matching reward. Each case lowers a
        // different amount, so none needs a reset in between.
        Game::instance().undoProcessActionables({{c.type, {{"value", 40}}}});
        EXPECT_EQ(c.amount(), 0) << "type " << c.type;
    }
}

}   // namespace
