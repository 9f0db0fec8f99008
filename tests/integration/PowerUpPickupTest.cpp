#include "AutoPlayer.h"
#include "HeadlessGame.h"
#include "Taps.h"

#include "ostrane/Random.h"
#include "ostrane/UniformRandom.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/tokens/Token.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using platform::scene::Event;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::PowerUp;
using tidewhistle::PowerUpManager;

namespace {

// A course on which the automatic player touches a token of each of the four power-ups within a few runs (this one in
// its first).
constexpr std::uint64_t PICKUP_SEED = 5;
constexpr int RUNS = 6;
constexpr double RUN_TIME_LIMIT = 400;   // seconds of the gameplay clock

GameplayManager& run() {
    return GameplayManager::instance();
}

// What happened to each power-up: its pickups on the course, and each time it went on (with the duration it had
// then) and off (and whether the player was dead by then).
struct PowerUpLog {
    struct Use {
        double on;
        int duration;   // whole seconds
        std::optional<double> off;
        bool offAtDeath = false;
        double restarted;   // the last pickup while on, which starts the timer over
    };

    void onTokenCollision(Event& event) {
        const tidewhistle::Token* token = event.data<const tidewhistle::Token>();
        if (!token || token->targetType() != Constants::TOKEN_TYPE_POWER_UP) return;
        const int id = token->targetId();
        ++pickups[id];
        stockAtPickup[id] = PowerUpManager::instance().getPowerUp(id)->consumableQuantity();
        if (!uses[id].empty() && !uses[id].back().off) uses[id].back().restarted = now();
    }
    void onEnabled(Event& event) {
        const PowerUp* powerUp = event.data<PowerUp>();
        uses[powerUp->id()].push_back({now(), powerUp->duration(), std::nullopt, false, now()});
    }
    void onDisabled(Event& event) {
        const PowerUp* powerUp = event.data<PowerUp>();
        Use& use = uses[powerUp->id()].back();
        use.off = now();
        use.offAtDeath = run().died();
    }
    static double now() { return run().time().time(); }

    std::array<int, 4> pickups{};
    std::array<int, 4> stockAtPickup{};
    std::array<std::vector<Use>, 4> uses;
};

}   // namespace

// The automatic player plays seeded runs until it has touched a token of every power-up: each one switches its
// power-up on without taking from the stock, and each use ends when its time is up, or at the player's death.
TEST(PowerUpPickups, EveryKindPickedUpOnTheCourseRunsItsTimeAndGoesOff) {
    HeadlessGame game;
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
    tidewhistle::Game::prng() = ostrane::Random(static_cast<std::int64_t>(PICKUP_SEED));
    ostrane::UniformRandom::instance().seed(PICKUP_SEED);
    run().setModeRunUnlocked(true);
    PowerUpLog log;
    tidewhistle::LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, &log,
                                                           &PowerUpLog::onTokenCollision);
    PowerUpManager& powerUps = PowerUpManager::instance();
    powerUps.addEventListener(Constants::EVENT_POWER_UP_ENABLED, &log, &PowerUpLog::onEnabled);
    powerUps.addEventListener(Constants::EVENT_POWER_UP_DISABLED, &log, &PowerUpLog::onDisabled);
    const auto allPickedUp = [&log] {
        for (const int count : log.pickups)
            if (count == 0) return false;
        return true;
    };
    for (int runs = 0; runs < RUNS && !allPickedUp(); ++runs) {
        ASSERT_TRUE(tapPlay(game));
        AutoPlayer player(game.app());
        while (!HeadlessGame::isCurrent(Constants::GAME_STATE_LEVEL_END) && run().time().time() < RUN_TIME_LIMIT) {
            player.play();
            game.frame();
        }
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_LEVEL_END));
    }
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(powerUps.getPowerUp(id)->name());
        EXPECT_GT(log.pickups[id], 0) << "never picked up";
        EXPECT_EQ(log.stockAtPickup[id], 0) << "a pickup takes nothing from the stock";
        EXPECT_FALSE(log.uses[id].empty());
        for (const PowerUpLog::Use& use : log.uses[id]) {
            ASSERT_TRUE(use.off) << "still on at the level end";
            if (use.offAtDeath) continue;
            const double ran = *use.off - use.restarted;
            EXPECT_GE(ran, use.duration - 1.0 / 60) << "on at " << use.on;
            EXPECT_LE(ran, 2.0 * (use.duration + 1)) << "on at " << use.on << ", the multiplier at most doubles it";
        }
    }
}
