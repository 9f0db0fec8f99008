#pragma once
#include "TestAtlasLibrary.h"
#include "TokenFixture.h"

#include "ostrane/AssetFolder.h"
#include "ostrane/TextManager.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Event.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/time/Time.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

// The four power-ups of a small table, with their looks in atlas2 and without sounds, and the game's texts. The run's
// two clocks are advanced by the test, sub-step by sub-step, with the power-ups' update after each.
//
// The magnet's levels add 8 s and 300 units, then 2 s, then 100 units; the boost runs 10 s at speed x2 with a
// second each way; the multiplier's levels add the base factor, then 0.5, each with a coin bonus of 1, then 3 s;
// the second chance's 10 s, then 3 s.
class PowerUpFixture : public TokenFixture {
protected:
    static std::string table(double baseFactor = 2, double accelerateTime = 1, double decelerateTime = 1) {
        return fmt::format(R"({{"power-ups": {{"power-up": [
    {{"id": 0, "class": "com.quorvane.tidewhistle.powerups.Magnet", "show-ui": 1,
     "upgrades": {{"upgrade": [{{"id": 0, "duration": 8, "range": 300}}, {{"id": 1, "duration": 2}},
                              {{"id": 2, "range": 100}}]}},
     "effect": {{"level": [{{"texture": "powerup_magnet_effect_1", "upgrades": 1}},
                          {{"texture": "powerup_magnet_effect_2", "upgrades": 3}}]}}}},
    {{"id": 1, "class": "com.quorvane.tidewhistle.powerups.Boost", "show-ui": 1,
     "upgrades": {{"upgrade": [{{"id": 0, "duration": 10}}, {{"id": 1, "duration": 1}}]}},
     "effect": {{"level": {{"texture": "powerup_boost_effect_1", "upgrades": 1}}}},
     "accelerate-time": {1}, "decelerate-time": {2}, "speed-factor": 2}},
    {{"id": 2, "class": "com.quorvane.tidewhistle.powerups.Multiplier", "show-ui": 1,
     "upgrades": {{"upgrade": [{{"id": 0, "duration": 10, "coin-bonus": 1, "multiplier": {0}}},
                              {{"id": 1, "coin-bonus": 1, "multiplier": 0.5}}, {{"id": 2, "duration": 3}}]}},
     "effect": {{"level": [{{"texture": "powerup_multiplier_effect_1", "upgrades": 1}}]}}}},
    {{"id": 3, "class": "com.quorvane.tidewhistle.powerups.SecondChance", "show-ui": 1,
     "upgrades": {{"upgrade": [{{"id": 0, "duration": 10}}, {{"id": 1, "duration": 3}}]}},
     "effect": {{"level": [{{"texture": "powerup_second_chance_effect_1", "upgrades": 1}}]}}}}
]}}}})",
                           baseFactor, accelerateTime, decelerateTime);
    }

    void SetUp() override {
        library.add("atlas2", {{"powerup_magnet_effect_1", 92, 92},
                               {"powerup_magnet_effect_2", 92, 92},
                               {"powerup_boost_effect_1", 120, 60},
                               {"powerup_multiplier_effect_1", 92, 92},
                               {"powerup_second_chance_effect_1", 92, 92},
                               {"second_chance_use_effect", 80, 80}});
        library.load();
        const ostrane::AssetFolder gameAssets(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        ASSERT_TRUE(ostrane::TextManager::instance().init(gameAssets, "en"));
        load(table());
        clock().resume();
        scaledClock().resume();
    }

    void load(const std::string& text) {
        manager.load(nlohmann::ordered_json::parse(text));
        ASSERT_EQ(manager.powerUps().size(), 4u);
    }

    static tidewhistle::GameplayManager& gameplay() { return tidewhistle::GameplayManager::instance(); }
    static tidewhistle::Time& clock() { return gameplay().time(); }
    static tidewhistle::Time& scaledClock() { return gameplay().timeScaled(); }
    tidewhistle::PowerUp& powerUp(int id) { return *manager.getPowerUp(id); }
    template <class Kind>
    Kind& kind(int id) {
        return dynamic_cast<Kind&>(powerUp(id));
    }

    // Sub-steps of both clocks with the power-ups' update after each, as the run takes them; as many as come
    // nearest to the time.
    void run(double seconds, double step = 1.0 / 60) {
        for (long i = std::lround(seconds / step); i > 0; --i) {
            clock().update(step);
            scaledClock().update(step);
            manager.update();
        }
    }

    // The switches heard on the manager, as "EVENT id".
    void listenToSwitches() {
        for (const auto type :
             {tidewhistle::Constants::EVENT_POWER_UP_ENABLED, tidewhistle::Constants::EVENT_POWER_UP_DISABLED})
            manager.addEventListener(type, this, &PowerUpFixture::noteSwitch);
    }
    void noteSwitch(platform::scene::Event& event) {
        if (const auto* p = event.data<tidewhistle::PowerUp>())
            switches.push_back(std::string(event.type()) + " " + std::to_string(p->id()));
    }

    TestAtlasLibrary library;
    tidewhistle::PowerUpManager& manager = tidewhistle::PowerUpManager::instance();
    std::vector<std::string> switches;
};
