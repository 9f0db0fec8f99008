#include "HeadlessGame.h"

#include "ostrane/AudioInstance.h"
#include "ostrane/AudioManager.h"
#include "ostrane/Random.h"
#include "ostrane/UniformRandom.h"
#include "platform/scene/Image.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/billing/BillingManager.h"
#include "tidewhistle/coins/Coin.h"
#include "tidewhistle/coins/CoinManager.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/mounts/Mount.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/pause/PauseNode.h"
#include "tidewhistle/powerups/Magnet.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/states/GameStateManager.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/tokens/Token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace tidewhistle;
using GM = GameplayManager;

namespace {

// The power-ups in a seeded run of the real game, switched on by the test as a pickup switches them on. The test
// gives no input unless it says so.
class PowerUpRunTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t SEED = 77;

    void SetUp() override {
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        Game::prng() = ostrane::Random(SEED);
        ostrane::UniformRandom::instance().seed(SEED);
        GameStateManager::instance().setState(Constants::GAME_STATE_GAMEPLAY);
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
        ASSERT_TRUE(frameUntil([] { return run().playState() == GM::STATE_JUMPING; })) << "the opening's leap";
    }

    static GM& run() { return GM::instance(); }
    static PowerUp& powerUp(int id) { return *PowerUpManager::instance().getPowerUp(id); }
    static double px() { return run().playerAvatar().x(); }

    // Frames while the condition does not hold, each after the step given; whether it came to hold.
    bool frameUntil(const std::function<bool()>& holds, int limit = 60 * 60, const std::function<void()>& each = {}) {
        for (int frame = 0; frame < limit && !holds(); ++frame) {
            if (each) each();
            game.frame();
        }
        return holds();
    }

    // The audio items the run plays now.
    static std::vector<int> runSounds() {
        std::vector<int> items;
        if (const PauseNode* node = PauseManager::instance().getNode(run()))
            for (const PauseNode* child : node->children())
                if (const auto* sound = child->object().as<ostrane::AudioInstance>()) items.push_back(sound->itemId());
        return items;
    }
    static bool playing(const char* item) {
        const std::vector<int> sounds = runSounds();
        return std::count(sounds.begin(), sounds.end(), ostrane::AudioManager::instance().getAudioItemId(item)) > 0;
    }
    // A pirate where the player is, met as the course reports it.
    static void meetHazardAtThePlayer() {
        Token hazard;
        hazard.setGraphic(ClipFactory::instance().createObject("TOKEN_PIRATE_1"));
        hazard.setTargetType(Constants::TOKEN_TYPE_HAZARD);
        hazard.setEnabled(true);
        hazard.setX(px());
        hazard.setY(run().playerAvatar().y());
        LevelManager::instance().dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, &hazard);
    }
    // Picks the boost up every 4 s, before its 6 s run out, as a player meeting one boost after another would:
    // called before every frame, it keeps the boost on at full speed.
    void keepBoosting() {
        if (boostFrames++ % (4 * 60) == 0) powerUp(Constants::POWER_UP_BOOST).setEnabled(true);
    }
    // Whether the second chance's use effect shows at the bottom of the effects layer.
    static bool useEffectShown() {
        const auto* image = dynamic_cast<const platform::scene::Image*>(run().effectsContainer().getChildAt(0));
        return image && image->texture() == GameAtlases::texture("atlas2", "second_chance_use_effect");
    }

    // Notes the events of that name by name in heard; the coins announced from now on in arrived.
    void listenTo(platform::scene::EventDispatcher& dispatcher, std::string_view type) {
        dispatcher.addEventListener(type, static_cast<PowerUpRunTest*>(this), &PowerUpRunTest::note);
    }
    void listenToArrivals() {
        LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, static_cast<PowerUpRunTest*>(this),
                                                  &PowerUpRunTest::onCollision);
    }

public:
    void note(platform::scene::Event& event) { heard.push_back(std::string(event.type())); }
    void onCollision(platform::scene::Event& event) {
        const Token* token = event.data<Token>();
        if (!token || token->targetType() != Constants::TOKEN_TYPE_COIN) return;
        arrived.push_back(token);
        if (const Coin* coin = CoinManager::instance().coin(token->targetId())) arrivedValue += coin->value();
    }

protected:
    std::vector<std::string> heard;
    std::vector<const Token*> arrived;
    int arrivedValue = 0;
    int boostFrames = 0;
    HeadlessGame game;
};

// Missing the first rope with the second chance on: the rescue is announced, the use effect shows with the first
// saving sound, and the player jumps on toward the next section's rope; the second chance is used up, so the next
// miss is a fall.
TEST_F(PowerUpRunTest, TheSecondChanceJumpsOnAfterAMissedRope) {
    for (const auto type : {Constants::EVENT_SECOND_CHANCE_ACTIVATED, Constants::EVENT_PLAYER_FALLING})
        listenTo(run(), type);
    PowerUp& secondChance = powerUp(Constants::POWER_UP_SECOND_CHANCE);
    secondChance.setEnabled(true);
    const StageSection* missed = run().targetSection();
    ASSERT_TRUE(frameUntil([&] { return !secondChance.enabled(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"EVENT_SECOND_CHANCE_ACTIVATED", "EVENT_PLAYER_FALLING"}));
    EXPECT_TRUE(useEffectShown());
    EXPECT_TRUE(playing("second_chance_save_a"));
    EXPECT_FALSE(playing("second_chance_save_b"));
    EXPECT_EQ(run().playState(), GM::STATE_JUMPING);
    EXPECT_EQ(run().currentSection(), missed) << "the run has handed over to the next section";
    EXPECT_NE(run().targetRope(), nullptr);
    ASSERT_TRUE(frameUntil([] { return run().playState() != GM::STATE_JUMPING; }));
    EXPECT_TRUE(run().died()) << "no second chance left";
}

// A hazard met with the second chance on uses it up with the second saving sound; the player lives on.
TEST_F(PowerUpRunTest, AHazardUsesTheSecondChanceWithItsSecondSound) {
    powerUp(Constants::POWER_UP_SECOND_CHANCE).setEnabled(true);
    meetHazardAtThePlayer();
    EXPECT_FALSE(powerUp(Constants::POWER_UP_SECOND_CHANCE).enabled());
    EXPECT_FALSE(run().died());
    EXPECT_TRUE(useEffectShown());
    EXPECT_TRUE(playing("second_chance_save_b"));
    EXPECT_FALSE(playing("second_chance_save_a"));
}

// With the boost on (picked up again whenever it ends) the player catches every rope without a press and lets go
// of each at the same point of its forward swing, half its amplitude past the bottom; the controls are locked on
// the ropes, and the run goes twice as fast.
TEST_F(PowerUpRunTest, TheBoostPlaysTheRopes) {
    PowerUp& boost = powerUp(Constants::POWER_UP_BOOST);
    std::vector<const Rope*> caught;
    // The held rope's angle, as a share of its start angle, in the last frame held and in the frame let go.
    std::vector<std::pair<double, double>> releases;
    const Rope* held = nullptr;
    double lastShare = 0;
    const auto watch = [&] {
        keepBoosting();
        if (held) {
            const double share = held->currentAngle() / held->startAngle();
            if (run().playState() != GM::STATE_GRABBING) {
                releases.emplace_back(lastShare, share);
                held = nullptr;
            }
            lastShare = share;
        }
        if (run().playState() == GM::STATE_GRABBING && run().currentRope() != held) {
            held = run().currentRope();
            caught.push_back(held);
            lastShare = held->currentAngle() / held->startAngle();
        }
    };
    ASSERT_TRUE(frameUntil([&] { return caught.size() >= 5 || run().died(); }, 60 * 60, watch));
    EXPECT_FALSE(run().died());
    ASSERT_GE(releases.size(), 4u);
    for (const auto& [before, after] : releases) {
        EXPECT_GT(before, -0.5) << "held until the swing is half way past the bottom";
        EXPECT_LE(after, -0.5) << "and let go there";
    }
    EXPECT_EQ(run().timeScaled().getScale(Constants::BOOST_TIME_SCALE_ID), 2);
    EXPECT_TRUE(boost.enabled());
    ASSERT_EQ(run().playState(), GM::STATE_GRABBING);
    ASSERT_TRUE(frameUntil([] { return run().playState() == GM::STATE_JUMPING; }, 600, [this] { keepBoosting(); }));
    game.app().onTouch(platform::runtime::TouchPhase::Ended, 600, 400);
    EXPECT_TRUE(run().pressedGrabTimely()) << "a release of the finger does not reach the locked controls";
}

// The boost ends while the player hangs on a rope on its forward swing: the player lets go at once, and the next
// rope needs a press again, which the freed controls take.
class BoostEndingOnARopeTest : public PowerUpRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BoostEndingOnARopeTest, TheNextRopeNeedsAPressAgain) {
    const bool press = GetParam();
    PowerUp& boost = powerUp(Constants::POWER_UP_BOOST);
    boost.setEnabled(true);
    ASSERT_TRUE(frameUntil([] { return run().playState() == GM::STATE_GRABBING; }));
    ASSERT_TRUE(frameUntil([] {
        const Rope* rope = run().currentRope();
        return run().playState() == GM::STATE_GRABBING && rope && rope->angularDifferential() > 0 &&
               rope->currentAngle() < 0 && rope->currentAngle() > -0.4 * rope->startAngle();
    }));
    boost.setEnabled(false);
    EXPECT_EQ(run().playState(), GM::STATE_JUMPING) << "let go on the forward swing";
    EXPECT_FALSE(run().pressedGrabTimely());
    ASSERT_TRUE(frameUntil([] { return px() > run().meetPoint().x - 400; }));
    if (press) game.app().onTouch(platform::runtime::TouchPhase::Began, 600, 400);
    ASSERT_TRUE(frameUntil([] { return run().playState() != GM::STATE_JUMPING; }));
    EXPECT_EQ(run().playState() == GM::STATE_GRABBING, press) << run().playState();
}

INSTANTIATE_TEST_SUITE_P(PressedOrNot, BoostEndingOnARopeTest, ::testing::Bool());

// On the mount the boost's glow lies at the mount's boost point; off it, at the glow's middle.
TEST_F(PowerUpRunTest, TheBoostsGlowFollowsTheMount) {
    PowerUp& boost = powerUp(Constants::POWER_UP_BOOST);
    ASSERT_TRUE(frameUntil([] { return run().isMounted() || run().died(); }, 60 * 240, [this] { keepBoosting(); }));
    ASSERT_FALSE(run().died());
    const platform::scene::DisplayObjectContainer& look = *boost.effect();
    ASSERT_EQ(look.numChildren(), 1);
    const double width = look.getChildAt(0)->width();
    const double height = look.getChildAt(0)->height();
    ASSERT_GT(width, 0);
    const platform::scene::Point& pivot = run().mount()->boostPivot();
    EXPECT_DOUBLE_EQ(look.pivotX(), width * pivot.x);
    EXPECT_DOUBLE_EQ(look.pivotY(), height * pivot.y);
    listenTo(run(), Constants::EVENT_PLAYER_UNMOUNTED);
    ASSERT_TRUE(frameUntil([&] { return !heard.empty() || run().died(); }, 60 * 240, [this] { keepBoosting(); }));
    ASSERT_FALSE(run().died());
    EXPECT_DOUBLE_EQ(look.pivotX(), width / 2);
    EXPECT_DOUBLE_EQ(look.pivotY(), height / 2);
}

// The magnet takes the coins of the section the player is in, not those of the next; a coin it pulls still counts
// when it arrives after the player's death, and goes to the balance then.
TEST_F(PowerUpRunTest, TheMagnetTakesTheCurrentSectionsCoinsAndTheyCountAfterTheDeath) {
    const auto goldCoinOf = [](const StageSection* section) -> Token* {
        for (TokenGroup* group : section ? section->tokenGroups() : std::vector<TokenGroup*>{})
            for (Token* token : group->tokens())
                if (token->targetType() == Constants::TOKEN_TYPE_COIN && token->id() == Constants::TOKEN_COIN_GOLD)
                    return token;
        return nullptr;
    };
    // The boost plays on to a rope whose section and the next both hold gold coins, then stops.
    ASSERT_TRUE(frameUntil(
        [&] {
            return run().playState() == GM::STATE_GRABBING && goldCoinOf(run().currentSection()) &&
                   goldCoinOf(run().targetSection());
        },
        60 * 60, [this] { keepBoosting(); }));
    powerUp(Constants::POWER_UP_BOOST).setEnabled(false);
    // A coin of each section 250 above the player: in the magnet's reach, out of the player's own.
    const auto bringAbove = [](Token* token) {
        token->group()->setEnabled(true);
        token->setX(px());
        token->setY(run().playerAvatar().y() - 250);
        token->computeBoundingBox();
        token->group()->computeBoundingBox();
        return token;
    };
    Token* current = bringAbove(goldCoinOf(run().currentSection()));
    Token* next = bringAbove(goldCoinOf(run().targetSection()));
    auto& magnet = dynamic_cast<Magnet&>(powerUp(Constants::POWER_UP_MAGNET));
    magnet.setEnabled(true);
    const auto pulled = [&](const Token* token) {
        return std::count(magnet.pulledTokens().begin(), magnet.pulledTokens().end(), token) > 0;
    };
    ASSERT_TRUE(frameUntil([&] { return pulled(current); }, 30)) << "at the next position event";
    EXPECT_FALSE(pulled(next));
    EXPECT_NE(next->group(), nullptr);

    meetHazardAtThePlayer();
    ASSERT_TRUE(run().died());
    EXPECT_FALSE(magnet.enabled());
    listenToArrivals();
    listenTo(magnet, Constants::EVENT_GOLD_COIN_COLLISION_WHILE_MAGNET_ON);
    const int balance = BillingManager::instance().standardCurrencyCredits();
    ASSERT_TRUE(frameUntil([&] { return magnet.pulledTokens().empty(); }, 180));
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), current), 1);
    EXPECT_GE(heard.size(), 1u) << "a gold coin is the magnet's catch also when it has gone off";
    EXPECT_EQ(BillingManager::instance().standardCurrencyCredits(), balance + arrivedValue);
}

}   // namespace
