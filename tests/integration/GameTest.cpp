/*
 * Runs the game inside the test's own process and looks at its managers directly through their
 * singletons. GameAtMainMenu boots a game for each of its tests; tests that need options, damaged
 * assets or a second start create a HeadlessGame themselves, one at a time because the singletons
 * are shared. A state change is asked for first and takes place while frames run, so tests call
 * runUntilState or settle() before they look. The order in which managers act is read from the
 * Logger, which is cleared where earlier notes would mix in, and events are caught by small
 * recorder objects on the stack.
 */
#include "DamagedAssets.h"
#include "HeadlessGame.h"

#include "ostrane/Accelerometer.h"
#include "ostrane/StorageManager.h"
#include "ostrane/TextManager.h"
#include "platform/scene/Event.h"
#include "platform/scene/Texture.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/billing/BillingManager.h"
#include "tidewhistle/coins/CoinManager.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/HUDManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/log/Logger.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/states/TransitionData.h"
#include "tidewhistle/store/Actionable.h"
#include "tidewhistle/tokens/Goldfish.h"
#include "tidewhistle/tokens/TokenDefinitionReader.h"
#include "tidewhistle/tokens/TokenFactory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace tidewhistle;
using nlohmann::ordered_json;
using platform::scene::Event;
using platform::scene::EventDispatcher;

namespace {

using Names = std::vector<std::string>;

// The managers noted in the log, in order, with the message given.
Names traced(std::string_view message) {
    Names names;
    // Keeps the order of the log and needs the exact message at debug level. A manager that reacts
    // without writing a note does not appear in the result.
    for (const LogEntry* entry : Logger::instance().entries())
        if (entry->level == Logger::DEBUG && entry->message == message) names.push_back(entry->id);
    return names;
}

// This is the pause of the run, held in GameplayManager's node, and not that of the whole
// application in Game::paused(). After a return from the background the first is still true while
// the second is false.
bool runPaused() {
    return PauseManager::instance().getNode(GameplayManager::instance())->paused();
}

// The game, booted to its main menu.
struct GameAtMainMenu : ::testing::Test {
    HeadlessGame game;

    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the main
    // menu being there.
    void SetUp() override { ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU)); }

    GameStateManager& states() { return GameStateManager::instance(); }
    std::string top() { return states().currentState()->id(); }
    void settle() { game.frames(90); }   // long enough for every window animation

    void startRun() {
        states().setState(Constants::GAME_STATE_GAMEPLAY);
        // ASSERT_TRUE leaves this method alone and not the test that called it; the caller goes on
        // with a failure already recorded.
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
    }
};

// Records the order in which events reach it.
struct Recorder {
    Names heard;
    void onEvent(Event& event) { heard.emplace_back(event.type()); }
};

// Records the states whose entry starts.
struct EntryRecorder {
    Names entered;
    // Reads the target state out of the event's data, so it may listen to real transitions but not
    // to events sent with an empty TransitionData.
    void onEnterStarted(Event& event) { entered.push_back(event.data<TransitionData>()->toState->id()); }
};

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Stores a save in the data dir, then changes one number of its text behind the hash's back.
void storeEditedSave(const std::filesystem::path& dataDir) {
    {
        // The game lives in a block of its own so that it is gone before its file is edited and
        // before the caller starts another one.
        HeadlessGameOptions options;
        options.dataDir = dataDir;
        HeadlessGame game(options);
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        // Going to the background is what makes the game write its save.
        game.app().onDeactivate();
    }
    ordered_json storage = ordered_json::parse(slurp(dataDir / "storage.json"));
    std::string save = storage["savegame"];
    const std::string credits = "\"standardCurrencyCredits\":0";
    ASSERT_NE(save.find(credits), std::string::npos) << save;
    // The new text has the same length and is still valid JSON, so nothing but the hash can give
    // the change away. ASSERT_NE above ensures that find() has a position to return.
    save.replace(save.find(credits), credits.size(), "\"standardCurrencyCredits\":9");
    storage["savegame"] = save;
    std::ofstream(dataDir / "storage.json") << storage.dump();
}

}   // namespace

TEST_F(GameAtMainMenu, InitialisesTheManagersInTheirFixedOrderAfterTheSaveIsRead) {
    // A change here reaches further than the start: managers hear a shared event in this order
    // too, as the next test checks. Moving one can change who acts first on a collision or a
    // death.
    const Names expected = {"TokenFactory",   "Actionable",       "PromotionsManager",      "AdManager",
                            "EffectFactory",  "GameplayManager",  "BackgroundLayerFactory", "RopeFactory",
                            "FeedbackSystem", "HUDManager",       "PowerUpManager",         "BillingManager",
                            "StoreManager",   "SocialManager",    "SettingsManager",        "Tutorial",
                            "MountsManager",  "GameStatsManager", "StageSectionFactory",    "LevelManager",
                            "CoinManager"};
    EXPECT_EQ(traced(ManagerTrace::INIT), expected);
    EXPECT_TRUE(Game::instance().initialized());
}

TEST_F(GameAtMainMenu, SharedEventsReachTheirListenersInTheOrderOfInit) {
    struct Case {
        // A function and not a reference, because the dispatchers are singletons of different
        // classes that are fetched when the case runs.
        std::function<EventDispatcher&()> source;
        std::string_view event;
        Names listeners;
    };
    const Case cases[] = {
        {[]() -> EventDispatcher& { return LevelManager::instance(); },
         Constants::EVENT_TOKEN_COLLISION,
         {"GameplayManager", "PowerUpManager", "GameStatsManager"}},   // then CoinManager, which awards coins
        {[]() -> EventDispatcher& { return GameplayManager::instance(); },
         Constants::EVENT_PLAYER_POSITION_CHANGED,
         {"HUDManager", "GameStatsManager"}},
        {[]() -> EventDispatcher& { return PowerUpManager::instance(); },
         Constants::EVENT_POWER_UP_ENABLED,
         {"GameplayManager", "HUDManager", "CoinManager"}},
        {[]() -> EventDispatcher& { return StageSectionFactory::instance(); },
         Constants::EVENT_STAGE_SECTION_HAZARD_CREATED,
         {"GameplayManager", "HUDManager"}},
        {[]() -> EventDispatcher& { return Game::instance(); },
         Constants::EVENT_POWER_UP_UPGRADE_PURCHASED,
         {"PowerUpManager", "GameStatsManager"}},
        {[]() -> EventDispatcher& { return Game::instance(); },
         Constants::EVENT_MOUNT_PURCHASE_CANCELLED,
         {"GameStatsManager"}},
        {[]() -> EventDispatcher& { return GameStateManager::instance(); },
         State::EVENT_ENTER_STARTED,
         {"PromotionsManager", "AdManager", "BillingManager", "SocialManager"}},
        {[]() -> EventDispatcher& { return GameStateManager::instance(); },
         State::EVENT_RAISE,
         {"PromotionsManager", "StoreManager"}},
    };
    for (const Case& c : cases) {
        Logger::instance().clear();
        TransitionData nothing;   // the state events' record, with no states in it
        // The event is sent straight from its source without the action that normally causes it,
        // so the log holds the reactions to this one event.
        c.source().dispatchEventWith(c.event, &nothing);
        EXPECT_EQ(traced(c.event), c.listeners) << c.event;
    }
}

TEST_F(GameAtMainMenu, EveryTokenOfTheTokenTableIsMadeAndACoinMetIsWorthItsValue) {
    const TokenDefinitionReader::Definitions definitions = TokenDefinitionReader::load();
    ASSERT_EQ(definitions.size(), 15u);
    // Used below with the token constants as indexes, so each definition must add exactly one
    // token in table order. The ASSERT_TRUE on the definition stops the test before a gap could
    // shift the rest.
    std::vector<std::unique_ptr<Token>> tokens;
    for (const auto& definition : definitions) {
        ASSERT_TRUE(definition);
        EXPECT_TRUE(ClipFactory::instance().hasClip(definition->clip)) << definition->clip;
        tokens.push_back(TokenFactory::instance().createObject(&*definition));
        EXPECT_NE(tokens.back()->glitter()->texture(), nullptr);
    }
    // The goldfish needs its own class, so the factory must have chosen it and not the plain
    // Token.
    EXPECT_NE(dynamic_cast<Goldfish*>(tokens[Constants::TOKEN_COIN_GOLDFISH].get()), nullptr);

    GameStatsManager& stats = GameStatsManager::instance();
    const Token& ruby = *tokens[Constants::TOKEN_COIN_RUBY];
    ASSERT_NE(CoinManager::instance().coin(ruby.targetId()), nullptr);
    const int value = CoinManager::instance().coin(ruby.targetId())->value();
    // The collision carries the token itself, and the coin is looked up by its target id. For a
    // coin worth 3 the run's gold would grow to 3 and its score to 30.
    LevelManager::instance().dispatchEventWith(Constants::EVENT_TOKEN_COLLISION, &ruby);
    EXPECT_EQ(stats.runGoldValue(), value);
    EXPECT_EQ(stats.runScore(), 10 * value);
    // Each token is disposed of while the vector still owns it; the memory goes when the vector
    // does.
    for (auto& token : tokens) token->dispose();
}

TEST_F(GameAtMainMenu, ADeathIsCreditedAfterThePowerUpsAndTheStatisticsHeardIt) {
    Logger::instance().clear();
    // Holds how many managers had noted the death when the balance changed. The expected 2 means
    // both had; a credit given too early would leave 0 or 1, and no credit at all leaves the 0.
    std::size_t heardBeforeCredit = 0;
    struct CreditProbe {
        // A local class cannot use the variables of the test around it, so it is handed a pointer.
        std::size_t* heard;
        void onBalance(Event&) { *heard = traced(Constants::EVENT_PLAYER_DIED).size(); }
    } probe{&heardBeforeCredit};
    BillingManager::instance().addEventListener(Constants::EVENT_BALANCE_CHANGED, &probe, &CreditProbe::onBalance);

    GameplayManager::instance().dispatchEventWith(Constants::EVENT_PLAYER_DIED);

    EXPECT_EQ(traced(Constants::EVENT_PLAYER_DIED), (Names{"PowerUpManager", "GameStatsManager"}));
    EXPECT_EQ(heardBeforeCredit, 2u);
    EXPECT_TRUE(Game::instance().saveObject().contains("billing"));
    EXPECT_TRUE(Game::instance().saveObject().contains("powerUps"));
    // The game belongs to the fixture and outlives the probe, so the probe has to be taken off
    // before the test returns.
    BillingManager::instance().removeEventListener(Constants::EVENT_BALANCE_CHANGED, &probe, &CreditProbe::onBalance);
}

TEST_F(GameAtMainMenu, GoingToTheBackgroundStoresThePauseAndCoversARunningGame) {
    struct Case {
        bool inRun;
        std::string_view topAfter;
    };
    // Both cases use the same game and their order matters: the first expects a run that was never
    // started, which no longer holds once the second has called startRun().
    for (const Case c : {Case{false, Constants::GAME_STATE_MAIN_MENU}, Case{true, Constants::GAME_STATE_INGAME_MENU}}) {
        if (c.inRun) {
            startRun();
            EXPECT_FALSE(runPaused()) << "the run moves once it is started";
        }
        game.app().onDeactivate();
        settle();
        EXPECT_TRUE(Game::instance().paused());
        EXPECT_EQ(top(), c.topAfter);
        EXPECT_TRUE(ostrane::StorageManager::instance().getValue("savegame").has_value());
        // The save must be on the disk and not just in memory, because a program in the background
        // may be ended without further notice.
        EXPECT_FALSE(ostrane::StorageManager::instance().hasUnflushedValues());

        game.app().onActivate();
        settle();
        EXPECT_FALSE(Game::instance().paused());
        EXPECT_EQ(top(), c.topAfter) << "coming back changes no state";
        // Coming back lifts the application's pause alone. The run stays paused, so the player
        // does not return to a game that is already moving.
        EXPECT_TRUE(runPaused()) << "the run waits under its menu, or was never started";
    }
}

TEST_F(GameAtMainMenu, AnUncoveredRunMovesAfterTheCountdownAndARestartAtOnce) {
    startRun();
    states().pushState(Constants::GAME_STATE_INGAME_MENU);
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_INGAME_MENU));
    EXPECT_TRUE(runPaused());

    states().popState();
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
    EXPECT_TRUE(runPaused()) << "the countdown holds the run";
    // Enough frames for 3.1 seconds, cut to a whole number; at 60 frames a second that is 186. The
    // countdown has to be over by then.
    game.frames(static_cast<int>(3.1 * platform::runtime::Runtime::instance().frameRate()));
    EXPECT_FALSE(runPaused());

    states().pushState(Constants::GAME_STATE_INGAME_MENU);
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_INGAME_MENU));
    // The run started earlier has left its own "start" note, so the log is emptied to count the
    // restart alone.
    Logger::instance().clear();
    // The restart leaves from the pause menu just as popState() did above, but the data passed
    // along makes a new run that moves at once, with no countdown.
    states().setState(Constants::GAME_STATE_GAMEPLAY, {{"restart", true}});
    ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_GAMEPLAY));
    EXPECT_FALSE(runPaused());
    EXPECT_FALSE(HUDManager::instance().countingDown());
    EXPECT_EQ(traced("start"), Names{"GameplayManager"});
}

TEST_F(GameAtMainMenu, TheBackKeyActsByTheStateOnTop) {
    struct Case {
        // Brings the game from the main menu to the state in which the key is pressed.
        std::function<void(GameAtMainMenu&)> reach;
        std::string_view topAfter;
        bool quitAsked;
    };
    const Case cases[] = {
        {[](GameAtMainMenu&) {}, Constants::GAME_STATE_MAIN_MENU, true},
        {[](GameAtMainMenu& t) { t.startRun(); }, Constants::GAME_STATE_INGAME_MENU, false},
        {[](GameAtMainMenu& t) { t.states().pushState(Constants::GAME_STATE_SHOP); }, Constants::GAME_STATE_MAIN_MENU,
         false},
        {[](GameAtMainMenu& t) {
             t.startRun();
             // The run lies under the level end, yet the back key leads to the main menu and not
             // to the finished run.
             t.states().pushState(Constants::GAME_STATE_LEVEL_END);
         },
         Constants::GAME_STATE_MAIN_MENU, false},
        {[](GameAtMainMenu& t) { t.states().pushState(Constants::GAME_STATE_RESET_GAME_CONFIRMATION); },
         Constants::GAME_STATE_RESET_GAME_CONFIRMATION, false},
    };
    for (const Case& c : cases) {
        // Puts the main menu back, whatever state the case before left on top, so that each case
        // starts alike.
        states().setState(Constants::GAME_STATE_MAIN_MENU);
        settle();
        c.reach(*this);
        settle();
        Recorder recorder;
        // Added after the state is reached, so what is counted comes from the key and not from the
        // way there.
        Game::instance().addEventListener(Constants::EVENT_QUIT_APPLICATION_REQUESTED, &recorder, &Recorder::onEvent);
        game.app().onBackKey();
        settle();
        EXPECT_EQ(top(), c.topAfter);
        EXPECT_EQ(recorder.heard.size(), c.quitAsked ? 1u : 0u) << c.topAfter;
        Game::instance().removeEventListener(Constants::EVENT_QUIT_APPLICATION_REQUESTED, &recorder,
                                             &Recorder::onEvent);
    }
}

TEST_F(GameAtMainMenu, RewardsApplyInListOrderAndBalancesNeverGoBelowZero) {
    Recorder recorder;
    BillingManager& billing = BillingManager::instance();
    billing.addEventListener(Constants::EVENT_BALANCE_CHANGED, &recorder, &Recorder::onEvent);
    Game::instance().addEventListener(Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, &recorder, &Recorder::onEvent);
    // One recorder listens to both events, so their order in `heard` is the order in which the
    // list was worked through. The entry of type none and the score bonus add nothing to it.
    const std::vector<Actionable> rewards = {
        {Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, {{"value", 30.7}}},
        {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE, {{"powerUpId", 0}, {"upgradeId", 1}}},
        {Constants::ACTIONABLE_TYPE_NONE, {{"value", 5}}},
        {Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS, {{"value", 2}}},
    };
    Game::instance().processActionables(rewards);
    EXPECT_EQ(recorder.heard, (Names{std::string(Constants::EVENT_BALANCE_CHANGED),
                                     std::string(Constants::EVENT_POWER_UP_UPGRADE_PURCHASED)}));
    EXPECT_EQ(billing.standardCurrencyCredits(), 30) << "a fractional sum is cut";
    // The bonus comes to 3, one more than the 2 that the reward gives.
    EXPECT_EQ(GameStatsManager::instance().runScoreBonus(), 3);

    // Takes back more than there is: 30 less 100 would be -70 and 3 less 5 would be -2, but both
    // stop at 0.
    Game::instance().undoProcessActionables({{Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY, {{"value", 100}}},
                                             {Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS, {{"value", 5}}}});
    EXPECT_EQ(billing.standardCurrencyCredits(), 0);
    EXPECT_EQ(GameStatsManager::instance().runScoreBonus(), 0) << "a run bonus taken back stops at 0";
    billing.removeEventListener(Constants::EVENT_BALANCE_CHANGED, &recorder, &Recorder::onEvent);
    Game::instance().removeEventListener(Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, &recorder, &Recorder::onEvent);
}

TEST_F(GameAtMainMenu, AConfirmedResetErasesProgressAndStoresIt) {
    // The refused reset comes first and must keep the 500. The confirmed one has to be last, since
    // the stored save is checked after the loop and must show the erased balance.
    for (const bool confirmed : {false, true}) {
        BillingManager::instance().setStandardCurrencyCredits(500);
        Recorder recorder;
        Game::instance().addEventListener(Constants::EVENT_GAME_RESET, &recorder, &Recorder::onEvent);
        states().pushState(Constants::GAME_STATE_RESET_GAME_CONFIRMATION);
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_RESET_GAME_CONFIRMATION));
        // The answer travels as data of the pop, to the state that lies under the question.
        states().popState({{"reset", confirmed}});
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        EXPECT_EQ(BillingManager::instance().standardCurrencyCredits(), confirmed ? 0 : 500);
        EXPECT_EQ(recorder.heard.size(), confirmed ? 1u : 0u);
        Game::instance().removeEventListener(Constants::EVENT_GAME_RESET, &recorder, &Recorder::onEvent);
    }
    // The game was never sent to the background here, so the reset itself must have led to the
    // save. The stored value is a JSON text and is parsed before the look inside.
    const auto stored = ordered_json::parse(*ostrane::StorageManager::instance().getValue("savegame"));
    EXPECT_EQ(stored["billing"]["standardCurrencyCredits"], 0);
}

TEST(GameSave, ProgressComesBackAtTheNextStart) {
    // Declared outside both blocks, so the folder outlasts the first game and the second one finds
    // its files.
    const testsupport::TemporaryDirectory dataDir("tw-save");
    HeadlessGameOptions options;
    options.dataDir = dataDir.path();
    {
        HeadlessGame game(options);
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        Game::instance().processActionables({{Constants::ACTIONABLE_TYPE_GIVE_PREMIUM_CURRENCY, {{"value", 12}}}});
        EXPECT_FALSE(ostrane::StorageManager::instance().getValue("savegame")) << "nothing is stored by a reward";
        // The reward changed the balance in memory; this call stores it for the game in the next
        // block.
        game.app().onDeactivate();
    }
    {
        HeadlessGame game(options);
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        EXPECT_EQ(BillingManager::instance().premiumCurrencyCredits(), 12);
        EXPECT_TRUE(Game::instance().saveObject().contains("stats")) << "the sub-objects of the first start are kept";
    }
}

TEST(GameStart, AFailedIntegrityCheckEntersNoFurtherState) {
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path& dataDir, const DamagedAssets& assets)> prepare;
    };
    const Case cases[] = {
        {"an edited save",
         [](const std::filesystem::path& dataDir, const DamagedAssets&) { storeEditedSave(dataDir); }},
        {"a manifest that does not verify",
         [](const std::filesystem::path&, const DamagedAssets& assets) {
             // The library still opens after this change, so the start gets as far as the check of
             // its manifest.
             assets.replaceEntry("library_data", "data/dat00.txt", "bm90IGEgbWFuaWZlc3Q=");
         }},
    };
    for (const Case& c : cases) {
        const testsupport::TemporaryDirectory dataDir("tw-integrity");
        const DamagedAssets assets;
        // Has to come before the game below is created, because for an edited save it boots and
        // ends a game of its own on the same data folder.
        c.prepare(dataDir.path(), assets);
        // Declared before the game and never taken off as a listener, so it must outlive the game;
        // locals are destroyed in reverse order.
        EntryRecorder recorder;
        HeadlessGameOptions options;
        options.dataDir = dataDir.path();
        options.assetsDir = assets.path();
        HeadlessGame game(options);
        GameStateManager::instance().addEventListener(State::EVENT_ENTER_STARTED, &recorder,
                                                      &EntryRecorder::onEnterStarted);
        testing::internal::CaptureStderr();
        // A fixed number of frames instead of runUntilState, since the state in question must not
        // come. States entered before the check may be recorded, and just the main menu is
        // counted.
        game.frames(300);
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_NE(reported.find("integrity check: failed"), std::string::npos) << c.name << ": " << reported;
        EXPECT_EQ(std::count(recorder.entered.begin(), recorder.entered.end(), Constants::GAME_STATE_MAIN_MENU), 0)
            << c.name;
        EXPECT_FALSE(Game::instance().initialized()) << c.name;
    }
}

TEST(GameStart, APlayerWhoseStorageCannotBeReadIsToldOnce) {
    const testsupport::TemporaryDirectory dataDir("tw-told");
    dataDir.write("storage.json", "\x01\x02 this is no store");
    HeadlessGameOptions options;
    options.dataDir = dataDir.path();
    // The first start meets the unreadable store and warns once. Its onDeactivate at the end of
    // the round writes a good store, so the second start has nothing to tell.
    for (const int expected : {1, 0}) {
        HeadlessGame game(options);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU));
        // The captured output is dropped; capturing keeps the expected messages out of the test's
        // own report.
        testing::internal::GetCapturedStderr();
        const std::string& told = ostrane::TextManager::instance().getText("storage.t0001");
        // Makes sure the key led to the real sentence. With a wrong text the count would be 0, and
        // the second round would pass without proving anything.
        ASSERT_NE(told.find("progress could not be read"), std::string::npos) << told;
        const auto entries = Logger::instance().entries();
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [&](const LogEntry* e) { return e->level == Logger::WARN && e->message == told; }),
                  expected);
        game.app().onDeactivate();
    }
}

TEST(GameApp, HandsTheDevicesAccelerometerSamplesToTheFrameworksListeners) {
    HeadlessGameOptions options;
    // The accelerometer depends on the device profile, so one that has it is chosen and
    // isSupported() is asserted before the sample is sent.
    options.device = "android-small";
    HeadlessGame game(options);
    struct Tilt {
        double x = 0;
        void onUpdate(Event& event) { x = event.data<ostrane::Accelerometer::Sample>()->accelerationX; }
    } tilt;
    ostrane::Accelerometer& accelerometer = ostrane::Accelerometer::instance();
    ASSERT_TRUE(accelerometer.isSupported());
    accelerometer.addEventListener(ostrane::Accelerometer::EVENT_ACCELEROMETER_UPDATE, &tilt, &Tilt::onUpdate);
    game.app().onAccelerometer(-0.3, 0, -1);
    // An exact comparison is right here, as the number is handed on and not calculated with.
    EXPECT_EQ(tilt.x, -0.3);
    accelerometer.removeEventListener(ostrane::Accelerometer::EVENT_ACCELEROMETER_UPDATE, &tilt, &Tilt::onUpdate);
}

// A screen under 480 pixels high takes the low library, drawn at half the pixels: its atlases must come at the
// scale 0.5, so that the art keeps its size in points and the game never sees half-size art.
TEST(GameGraphics, TheLowLibraryKeepsTheArtsSizeInPoints) {
    struct Look {
        double scale, width, height;
    };
    std::vector<Look> looks;
    for (const bool low : {false, true}) {
        HeadlessGame game;
        // Must come before the boot, because the height decides which library is loaded; 400 is
        // below the limit of 480.
        if (low) game.app().onResize(720, 400);
        ASSERT_TRUE(game.runUntilState(Constants::GAME_STATE_MAIN_MENU)) << low;
        const platform::scene::Texture* button = GameAtlases::texture(Constants::ATLAS_3, "screen_button_1_up");
        ASSERT_NE(button, nullptr) << low;
        // The numbers are copied because the texture belongs to a game that ends with this round.
        // For art of 200 pixels in the full library and 100 in the low one, 200 / 1 and 100 / 0.5
        // both give 200 points.
        looks.push_back({button->scale(), button->width(), button->height()});
    }
    EXPECT_EQ(looks[0].scale, 1);
    EXPECT_EQ(looks[1].scale, 0.5);
    // One point of room for odd sizes: 201 pixels halve to 100 or 101, which come back as 200 or
    // 202 points.
    EXPECT_NEAR(looks[1].width, looks[0].width, 1);
    EXPECT_NEAR(looks[1].height, looks[0].height, 1);
}
