/*
 * Checks the power-up manager from its table to its save: loading, timing on the gameplay clock,
 * pickups, death and reset, purchases and summary texts. The fixture loads the table below,
 * listens to the three power-up events and notes them in order, each with the clock's time. A test
 * then changes power-ups directly or sends the events that the manager answers once init() has
 * run, moves the clock in sub-steps where time matters, and compares the notes, states, save
 * object or error reports. Manager, level and gameplay are shared instances, so each test starts
 * from a fresh load of the table.
 */
#include "tidewhistle/powerups/PowerUpManager.h"
#include "TestAtlasLibrary.h"
#include "TokenFixture.h"

#include "ostrane/AssetFolder.h"
#include "ostrane/TextManager.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/powerups/Multiplier.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/tokens/Token.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using nlohmann::ordered_json;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::PowerUp;
using tidewhistle::PowerUpManager;
using tidewhistle::PowerUpUpdateData;

namespace {

// Four power-ups with three levels each and no looks or sounds: the magnet's levels add 8, 2 and 3.9 s and reach,
// the multiplier's bonus and factor follow the store's example.
constexpr const char* TABLE = R"({"power-ups": {"power-up": [
    {"id": 0, "class": "com.quorvane.tidewhistle.powerups.Magnet", "show-ui": 1,
     "upgrades": {"upgrade": [{"id": 0, "duration": 8, "range": 300}, {"id": 1, "duration": 2},
                              {"id": 2, "duration": 3.9, "range": 400}]}},
    {"id": 1, "class": "com.quorvane.tidewhistle.powerups.Boost", "show-ui": 1,
     "upgrades": {"upgrade": [{"id": 0, "duration": 6}, {"id": 1, "duration": 1}, {"id": 2, "duration": 1}]},
     "accelerate-time": 1, "decelerate-time": 1, "speed-factor": 2},
    {"id": 2, "class": "com.quorvane.tidewhistle.powerups.Multiplier", "show-ui": 1,
     "upgrades": {"upgrade": [{"id": 0, "duration": 10, "coin-bonus": 1, "multiplier": 2},
                              {"id": 1, "coin-bonus": 1, "multiplier": 0.5}, {"id": 2, "duration": 3}]}},
    {"id": 3, "class": "com.quorvane.tidewhistle.powerups.SecondChance", "show-ui": 0,
     "upgrades": {"upgrade": [{"id": 0, "duration": 10}, {"id": 1, "duration": 3}, {"id": 2, "duration": 3}]}}
]}})";

// The power-ups of the table with the game's texts, on the run's gameplay clock, which the test advances.
class PowerUpManagerTest : public TokenFixture {
protected:
    // The atlas and the texts are in place before the table is loaded, and the listeners before a
    // test switches anything on. The clock is resumed last, since run() moves the timers only
    // through a clock that runs.
    void SetUp() override {
        library.add("atlas2", {{"second_chance_use_effect", 80, 80}});
        library.load();
        const ostrane::AssetFolder gameAssets(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        ASSERT_TRUE(ostrane::TextManager::instance().init(gameAssets, "en"));
        manager.load(ordered_json::parse(TABLE));
        ASSERT_EQ(manager.powerUps().size(), 4u);
        for (const auto type :
             {Constants::EVENT_POWER_UP_ENABLED, Constants::EVENT_POWER_UP_DISABLED, Constants::EVENT_POWER_UP_UPDATE})
            manager.addEventListener(type, this, &PowerUpManagerTest::note);
        clock().resume();
    }
    static tidewhistle::Time& clock() { return GameplayManager::instance().time(); }
    // The id must be one that the table filled, as the null of an unknown id would be dereferenced
    // here. Look the power-up up again after a load(), which replaces the earlier set.
    PowerUp& powerUp(int id) { return *manager.getPowerUp(id); }

    // Sub-steps of the gameplay clock with the power-ups' update after each.
    void run(double seconds, double step = 1.0 / 60) {
        // The slack keeps rounding from adding a sub-step: twelve sums of 1/60 may end just below
        // 0.2, and without it a thirteenth would run. Times between two sub-steps are rounded up.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock().update(step);
            manager.update();
        }
    }

    // Each event heard: its type, the power-up's id, and the progress of an update.
    struct Heard {
        std::string type;
        int id;
        // Set to -1 for a switch-on or switch-off, which has no progress; updates stay within 0
        // and 1.
        double progress;
        double time;
    };
    void note(platform::scene::Event& event) {
        // Updates carry their own data type and switches carry the power-up itself, so the type of
        // the data decides what is noted. An event with neither leaves no entry.
        if (const PowerUpUpdateData* update = event.data<PowerUpUpdateData>())
            heard.push_back({std::string(event.type()), update->id, update->progress, clock().time()});
        else if (const PowerUp* p = event.data<PowerUp>())
            heard.push_back({std::string(event.type()), p->id(), -1, clock().time()});
    }
    // Leaves out the updates, whose number depends on the sub-steps, so that tests can compare the
    // exact order of switches, as in "EVENT_POWER_UP_ENABLED 3".
    std::vector<std::string> switches() const {
        std::vector<std::string> list;
        for (const Heard& h : heard)
            if (h.type != Constants::EVENT_POWER_UP_UPDATE) list.push_back(h.type + " " + std::to_string(h.id));
        return list;
    }

    TestAtlasLibrary library;   // the second chance's use effect; the table gives no looks
    PowerUpManager& manager = PowerUpManager::instance();
    platform::scene::EventDispatcher game;   // the purchases' source
    // Handed to init() and read again after purchases, so it has to outlive the manager's use of
    // it.
    ordered_json saveObject = ordered_json::object();
    std::vector<Heard> heard;
};

TEST_F(PowerUpManagerTest, MakesTheFourKindsAtTheirIdsWithTheBaseLevelOwned) {
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(powerUp(id).id(), id);
        EXPECT_EQ(powerUp(id).activeUpgradesCount(), 1);
        EXPECT_TRUE(powerUp(id).upgrades()[0].enabled);
        EXPECT_FALSE(powerUp(id).enabled());
    }
    EXPECT_EQ(powerUp(0).name(), "Magnet");
    EXPECT_TRUE(powerUp(0).showUI());
    EXPECT_FALSE(powerUp(3).showUI()) << "show-ui 0";
    EXPECT_EQ(manager.getPowerUp(4), nullptr);
    EXPECT_EQ(manager.getPowerUp(-1), nullptr);
}

// Each case spoils one spot of a table that is otherwise good. A second entry of id 0 leaves id 1
// empty, and an entry moved to id 7 leaves id 3 empty.
TEST_F(PowerUpManagerTest, BrokenEntriesAreReportedAndLeftOut) {
    struct Case {
        std::string from, to, message;
        int missing;
    };
    const Case cases[] = {
        {"powerups.Boost", "powerups.Rocket", "class", 1},
        {"com.quorvane.tidewhistle.powerups.Boost", "Boost", "class", 1},
        {R"("id": 1, "class")", R"("id": 0, "class")", "id", 1},
        {R"("speed-factor": 2)", R"("speed-factor": "fast")", "speed-factor", 1},
        {R"("id": 3, "class")", R"("id": 7, "class")", "id", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = TABLE;
        // Only the first match is replaced, so a case's text has to be specific enough to hit the
        // entry it means.
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        testing::internal::CaptureStderr();
        manager.load(ordered_json::parse(text));
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_NE(reports.find(c.message), std::string::npos) << reports;
        // SetUp had already loaded a power-up at this id, so the null also shows that a load keeps
        // nothing of the one before.
        EXPECT_EQ(manager.getPowerUp(c.missing), nullptr);
        EXPECT_NE(manager.getPowerUp(2), nullptr) << "the others stay";
    }
}

// The duration is the owned levels' sum; only the accessor cuts it to whole seconds.
TEST_F(PowerUpManagerTest, TheDurationIsTheSumOfTheOwnedLevels) {
    struct Case {
        std::vector<int> owned;
        int seconds;
    };
    // With the base level's 8 s: 8 + 2 = 10, 8 + 3.9 = 11.9 cut to 11, and 8 + 2 + 3.9 = 13.9 cut
    // to 13.
    for (const Case& c : {Case{{}, 8}, Case{{1}, 10}, Case{{2}, 11}, Case{{1, 2}, 13}}) {
        PowerUp& magnet = powerUp(Constants::POWER_UP_MAGNET);
        // Drops the levels of the case before; the base level goes with them and has to be given
        // back, or its 8 s would be missing from the sum.
        magnet.erase();
        magnet.activateUpgrade(0);
        for (int level : c.owned) magnet.activateUpgrade(level);
        // The text is not used. The duration is read after it, so a summary that altered the
        // duration would show.
        magnet.getSummary();
        EXPECT_EQ(magnet.duration(), c.seconds) << c.owned.size();
    }
}

// 11.9 s of the gameplay clock, update events at least 0.035 s apart, the last one before 1, then the switch-off.
TEST_F(PowerUpManagerTest, APowerUpRunsItsDurationOnTheGameplayClock) {
    PowerUp& magnet = powerUp(Constants::POWER_UP_MAGNET);
    // Levels 0 and 2 give 8 + 3.9 = 11.9 s. The two runs below stop at 11.8 s and 12 s, one on
    // each side of the end.
    magnet.activateUpgrade(2);
    magnet.setEnabled(true);
    run(11.8);
    EXPECT_TRUE(magnet.enabled());
    run(0.2);
    EXPECT_FALSE(magnet.enabled());
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front().type, Constants::EVENT_POWER_UP_ENABLED);
    EXPECT_EQ(heard.back().type, Constants::EVENT_POWER_UP_DISABLED);
    // The end is noticed only in an update, so it may come up to one sub-step late.
    EXPECT_NEAR(heard.back().time, 11.9, 1.0 / 60);
    double last = -1;
    // Skips the first and last entries, the two switches; everything between them has to be an
    // update.
    for (std::size_t i = 1; i + 1 < heard.size(); ++i) {
        ASSERT_EQ(heard[i].type, Constants::EVENT_POWER_UP_UPDATE);
        // The first update has no earlier one to be measured from. At 60 sub-steps a second the
        // updates come at least three sub-steps apart, since two make only 0.033 s.
        if (i > 1) {
            EXPECT_GE(heard[i].time - last, PowerUp::UPDATE_DISPATCH_INTERVAL - 1e-9);
        }
        last = heard[i].time;
        EXPECT_GE(heard[i].progress, 0);
        EXPECT_LE(heard[i].progress, 1);
    }
}

// A frozen gameplay clock (the tutorial's pause) holds the timer and its events.
TEST_F(PowerUpManagerTest, AFrozenClockNeitherRunsDownNorSendsUpdates) {
    PowerUp& boost = powerUp(Constants::POWER_UP_BOOST);
    boost.setEnabled(true);
    run(1);
    const std::size_t before = heard.size();
    // run() goes on calling both updates, but at scale 0 the clock's time stands still. On a
    // moving clock the further 10 s would outlast the boost's 6 s.
    clock().setScale(0, 0);
    run(10);
    EXPECT_TRUE(boost.enabled());
    EXPECT_EQ(heard.size(), before);
}

// Picked up again while on: the timer starts over with the full duration and no second event is sent.
TEST_F(PowerUpManagerTest, APickupWhileOnStartsTheTimerOverWithoutAnEvent) {
    tidewhistle::Token& token = makeToken(40, 40, 7, Constants::TOKEN_TYPE_POWER_UP);
    token.setTargetId(Constants::POWER_UP_SECOND_CHANCE);
    tidewhistle::LevelManager& level = tidewhistle::LevelManager::instance();
    manager.init(game, saveObject);
    level.dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, &token);
    run(6);
    level.dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, &token);
    // 15.9 s after the first pickup and 9.9 s after the second: a timer that had not started over
    // would have ended long before.
    run(9.9);
    EXPECT_TRUE(powerUp(Constants::POWER_UP_SECOND_CHANCE).enabled()) << "10 s from the second pickup";
    run(0.2);
    EXPECT_FALSE(powerUp(Constants::POWER_UP_SECOND_CHANCE).enabled());
    EXPECT_EQ(switches(), (std::vector<std::string>{"EVENT_POWER_UP_ENABLED 3", "EVENT_POWER_UP_DISABLED 3"}));
    // The token still names the second chance as its target, so only its changed type can keep the
    // power-up off.
    token.setTargetType(Constants::TOKEN_TYPE_COIN);
    level.dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, &token);
    EXPECT_FALSE(powerUp(Constants::POWER_UP_SECOND_CHANCE).enabled()) << "a coin is no power-up";
}

// The death switches every power-up off in id order, the ones that are on with their event; a run's reset does
// it silently.
TEST_F(PowerUpManagerTest, TheDeathSwitchesAllOffInIdOrderAndTheResetSilently) {
    manager.init(game, saveObject);
    // Switched on as 2, then 0, so the expected 0, then 2 can only come from the ids and not from
    // the order of switching on. Those that were off send nothing.
    powerUp(Constants::POWER_UP_MULTIPLIER).setEnabled(true);
    powerUp(Constants::POWER_UP_MAGNET).setEnabled(true);
    heard.clear();
    GameplayManager::instance().dispatchEventWith(Constants::EVENT_PLAYER_DIED);
    EXPECT_EQ(switches(), (std::vector<std::string>{"EVENT_POWER_UP_DISABLED 0", "EVENT_POWER_UP_DISABLED 2"}));
    powerUp(Constants::POWER_UP_BOOST).setEnabled(true);
    heard.clear();
    manager.reset();
    // Holds for updates as well as switches: the reset sends no event at all.
    EXPECT_TRUE(heard.empty());
    for (const auto& p : manager.powerUps()) EXPECT_FALSE(p->enabled()) << p->id();
}

// {"powerUpId", "upgradeId"} and {"powerUpId", "value"} of the store's rewards; a cancelled purchase never takes
// the stock below 0, and ids that name nothing change nothing.
TEST_F(PowerUpManagerTest, PurchasesChangeLevelsAndStockAndAreSaved) {
    manager.init(game, saveObject);
    // The event carries a pointer to this lambda's own copy, which ends with the call; listeners
    // have to read it during the dispatch.
    const auto send = [this](std::string_view type, ordered_json data) { game.dispatchEventWith(type, &data); };
    send(Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, {{"powerUpId", 2}, {"upgradeId", 1}});
    send(Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASED, {{"powerUpId", 0}, {"value", 1}});
    send(Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED, {{"powerUpId", 0}, {"value", 3}});
    send(Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASED, {{"powerUpId", 1}, {"value", 2}});
    testing::internal::CaptureStderr();
    send(Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, {{"powerUpId", 2}, {"upgradeId", 9}});
    send(Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASED, {{"powerUpId", 8}, {"value", 2}});
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_NE(reports.find("no level 9"), std::string::npos) << reports;
    EXPECT_NE(reports.find("no power-up of id 8"), std::string::npos) << reports;
    EXPECT_EQ(powerUp(0).consumableQuantity(), 0) << "1 less 3 is 0";
    EXPECT_EQ(powerUp(1).consumableQuantity(), 2);
    const auto& multiplier = dynamic_cast<const tidewhistle::Multiplier&>(powerUp(2));
    EXPECT_EQ(multiplier.coinBonus(), 2) << "levels 0 and 1, 1 + 1";
    EXPECT_DOUBLE_EQ(multiplier.multiplier(), 2.5) << "2 + 0.5";
    // No writeSave() is called here: the manager itself has brought the save object up to date on
    // the purchases. This is a copy, so the cancellation further down is checked on saveObject
    // again.
    const ordered_json saved = saveObject["powerUps"]["powerUps"];
    // An ordered_json compares its keys in order too, so the order in which an entry is written
    // matters here.
    EXPECT_EQ(saved[2], (ordered_json{{"id", 2}, {"consumableQuantity", 0}, {"upgrades", {0, 1}}}));
    EXPECT_EQ(saved[1]["consumableQuantity"], 2);
    send(Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED, {{"powerUpId", 2}, {"upgradeId", 1}});
    EXPECT_EQ(saveObject["powerUps"]["powerUps"][2]["upgrades"], (ordered_json{0}));
}

// A new player's save, and one written and read back: stocks and owned levels in id order.
TEST_F(PowerUpManagerTest, TheSaveKeepsStocksAndOwnedLevels) {
    // Starts as a null value, so writeSave() has to create the nested objects itself.
    ordered_json fresh;
    manager.writeSave(fresh);
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(fresh["powerUps"]["powerUps"][id],
                  (ordered_json{{"id", id}, {"consumableQuantity", 0}, {"upgrades", {0}}}));
    // Level 2 without level 1: owned levels may have gaps, and the save lists their ids and not
    // just a count.
    powerUp(1).activateUpgrade(2);
    powerUp(3).setConsumableQuantity(4);
    ordered_json save;
    manager.writeSave(save);
    EXPECT_EQ(save["powerUps"]["powerUps"][1]["upgrades"], (ordered_json{0, 2}));
    // A fresh load goes back to base levels and empty stocks, so what is found afterwards comes
    // from the save.
    manager.load(ordered_json::parse(TABLE));
    manager.readSave(save);
    EXPECT_EQ(powerUp(1).activeUpgradesCount(), 2);
    EXPECT_TRUE(powerUp(1).upgrades()[2].enabled);
    EXPECT_EQ(powerUp(3).consumableQuantity(), 4);
}

// Saved numbers are used only where they name something: unknown power-ups and levels are reported and skipped, a
// stock below 0 or beyond the int range is held inside it.
TEST_F(PowerUpManagerTest, ASaveNamingNothingOrHoldingWildStocksIsHeldInBounds) {
    // Power-up 0 has no levels 7 and -1, so its count stays at 1. The stock of power-up 1 is
    // beyond the int range and ends at the largest int.
    const ordered_json save = ordered_json::parse(R"({"powerUps": {"powerUps": [
        {"id": 0, "consumableQuantity": -5, "upgrades": [0, 7, -1]},
        {"id": 1, "consumableQuantity": 99999999999, "upgrades": [2]},
        {"id": 9, "consumableQuantity": 3, "upgrades": [1]}]}})");
    testing::internal::CaptureStderr();
    manager.readSave(save);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_NE(reports.find("levels"), std::string::npos) << reports;
    EXPECT_NE(reports.find("the id of a power-up"), std::string::npos) << reports;
    EXPECT_EQ(powerUp(0).consumableQuantity(), 0);
    EXPECT_EQ(powerUp(0).activeUpgradesCount(), 1);
    EXPECT_EQ(powerUp(1).consumableQuantity(), std::numeric_limits<int>::max());
    EXPECT_TRUE(powerUp(1).upgrades()[2].enabled);
    // The stock of the unknown id 9 must not land on a power-up that the save does not name.
    for (int id : {2, 3}) EXPECT_EQ(powerUp(id).consumableQuantity(), 0);
    ordered_json empty = ordered_json::object();
    manager.readSave(empty);
    // The save listed only level 2, yet two are owned: reading a save keeps the base level.
    EXPECT_EQ(powerUp(1).activeUpgradesCount(), 2) << "no key changes nothing";
}

// Summaries: the whole seconds of the duration, the magnet's reach in metres (20 units each), a level's additions.
TEST_F(PowerUpManagerTest, SummariesShowWholeSecondsMetresAndPercent) {
    PowerUp& magnet = powerUp(Constants::POWER_UP_MAGNET);
    EXPECT_EQ(magnet.getSummary(), "Lasts 8 s, pulls treasure from 15 m away");
    // Adds 3.9 s and 400 units: 8 + 3.9 = 11.9 s is shown as 11, and (300 + 400) / 20 = 35 m. The
    // level's own summary keeps the fraction and shows 400 / 20 = 20 m.
    magnet.activateUpgrade(2);
    EXPECT_EQ(magnet.getSummary(), "Lasts 11 s, pulls treasure from 35 m away") << "11.9 s, cut";
    EXPECT_EQ(magnet.getUpgradeSummary(2), "+3.9 s, +20 m reach");
    EXPECT_EQ(powerUp(Constants::POWER_UP_MULTIPLIER).getUpgradeSummary(1), "+1 per coin, +50% score");
    EXPECT_EQ(powerUp(Constants::POWER_UP_MULTIPLIER).getSummary(), "Lasts 10 s, +1 per coin and score x2");
    EXPECT_EQ(powerUp(Constants::POWER_UP_SECOND_CHANCE).getUpgradeSummary(5), "") << "no such level";
    EXPECT_EQ(powerUp(Constants::POWER_UP_BOOST).getSummary(), "Lasts 6 s");
}

}   // namespace
