/*
 * Checks how the shaker weighs a stage's power-up tokens by the player's stock and then draws one.
 * Each test registers the four tokens, weighs them with a stage's list and a stock lookup, and
 * reads the resulting table or draws from it.
 */
#include "tidewhistle/level/PowerUpShaker.h"
#include "ostrane/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using tidewhistle::PowerUpShaker;
using Weighted = std::vector<tidewhistle::WeightedObject<int>>;

// The game's four power-up tokens 4 to 7, standing for the power-ups 0 to 3.
PowerUpShaker fourPowerUps() {
    PowerUpShaker shaker;
    // The order of adding is the order of the table, and so of the weights expected below.
    for (int powerUp = 0; powerUp < 4; ++powerUp) shaker.add(4 + powerUp, powerUp);
    return shaker;
}

std::vector<double> weightsOf(const PowerUpShaker& shaker) {
    std::vector<double> weights;
    for (const auto& entry : shaker.table()) weights.push_back(entry.weight);
    return weights;
}

TEST(PowerUpShakerTest, APowerUpHeldInStockGetsAQuarterOfTheStagesSmallestWeight) {
    struct Case {
        const char* what;
        Weighted stage;
        std::set<int> inStock;   // power-up ids
        std::vector<double> weights;
    };
    const Weighted three = {{4, 0.5}, {5, 0.3}, {6, 0.2}};
    // With 0.2 as the smallest weight, a token in stock gets 0.2 / 4 = 0.05. The others keep
    // theirs, and the sum is not brought back to 1.
    const Case cases[] = {
        {"none in stock: the stage's weights, 0 for a token it does not name", three, {}, {0.5, 0.3, 0.2, 0}},
        {"one in stock, whatever its own weight", three, {0}, {0.05, 0.3, 0.2, 0}},
        {"the smallest weight is found wherever it stands", {{6, 0.2}, {5, 0.3}, {4, 0.5}}, {1}, {0.5, 0.05, 0.2, 0}},
        {"all in stock: all even", three, {0, 1, 2, 3}, {0.05, 0.05, 0.05, 0}},
        {"a weight of 0 stays 0 in stock and is not the smallest",
         {{4, 0.6}, {7, 0}, {5, 0.4}},
         {0, 3},
         {0.1, 0.4, 0, 0}},
        {"an entry that is no power-up counts for the smallest", {{0, 0.1}, {4, 0.9}}, {0}, {0.025, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PowerUpShaker shaker = fourPowerUps();
        // The lookup is asked with the power-up's id, 0 to 3, and not with its token, 4 to 7.
        shaker.weigh(c.stage, [&c](int powerUp) { return c.inStock.contains(powerUp) ? 2 : 0; });
        const std::vector<double> weights = weightsOf(shaker);
        ASSERT_EQ(weights.size(), c.weights.size()) << c.what;
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], c.weights[i], 1e-12) << c.what << " #" << i;
    }
}

TEST(PowerUpShakerTest, EachWeighingStartsAfreshAndTheDrawNeverTakesAnUnweightedToken) {
    PowerUpShaker shaker = fourPowerUps();
    const auto none = [](int) { return 0; };
    shaker.weigh({{4, 1}, {5, 1}}, none);
    shaker.weigh({{6, 1}}, none);
    EXPECT_EQ(weightsOf(shaker), (std::vector<double>{0, 0, 1, 0})) << "an earlier stage's weights are gone";

    ostrane::Random generator(3);
    // Token 6 alone has a weight, so any other result would be a draw of a token weighted 0.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(shaker.draw(generator), 6);
    // The stage's only entry is not a registered token, so all four weights are 0 and there is
    // nothing to draw.
    shaker.weigh({{0, 1}}, none);
    EXPECT_EQ(shaker.draw(generator), std::nullopt) << "a stage that names no power-up token";
}

}   // namespace
