/*
 * Takes the program from its first library to the running game and ties the managers to the state
 * machine. The constructor starts loading the data library; once its manifest is verified and the
 * game is on the stage, the state machine enters the preloader state, whose finished entry loads
 * graphics and audio. The end of the splash leads to the main menu, and leaving the preloader runs
 * init, which reads the save, sets up the managers and starts mainLoop. From then on state events
 * load, start, cover and unload the run, and writeSave gathers the progress in _saveObject.
 */
#include "tidewhistle/game/Game.h"

#include "ostrane/AssetManager.h"
#include "ostrane/AudioManager.h"
#include "ostrane/ExtButton.h"
#include "ostrane/StorageManager.h"
#include "platform/codec/Amf3Decoder.h"
#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/EnterFrameEvent.h"
#include "platform/scene/Event.h"
#include "platform/scene/FontRegistry.h"
#include "platform/scene/Image.h"
#include "platform/scene/TextureAtlas.h"
#include "tidewhistle/App.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/ads/AdManager.h"
#include "tidewhistle/billing/BillingManager.h"
#include "tidewhistle/coins/CoinManager.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/ext/AnalyticsExt.h"
#include "tidewhistle/game/DataManifest.h"
#include "tidewhistle/game/IntegrityFailure.h"
#include "tidewhistle/game/SaveGame.h"
#include "tidewhistle/gameplay/EffectFactory.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/FeedbackSystem.h"
#include "tidewhistle/hud/HUDManager.h"
#include "tidewhistle/level/BackgroundLayerFactory.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/RopeFactory.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/log/Logger.h"
#include "tidewhistle/mounts/MountsManager.h"
#include "tidewhistle/net/NetworkMonitor.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/promotions/PromotionsManager.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/screens/ManagedWindow.h"
#include "tidewhistle/screens/SmartTabbedWindowsFactory.h"
#include "tidewhistle/screens/SplashLoadingScreen.h"
#include "tidewhistle/settings/SettingsManager.h"
#include "tidewhistle/social/SocialManager.h"
#include "tidewhistle/states/GameState.h"
#include "tidewhistle/states/GameStateManager.h"
#include "tidewhistle/states/actions/ActionSetGameState.h"
#include "tidewhistle/store/Actionable.h"
#include "tidewhistle/store/StoreManager.h"
#include "tidewhistle/tokens/TokenFactory.h"
#include "tidewhistle/tutorial/Tutorial.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tidewhistle {

using nlohmann::ordered_json;
using ostrane::AssetManager;
using platform::codec::DataReader;
using platform::codec::report;
using platform::scene::Event;

namespace {

constexpr std::string_view STATE_TABLE = "dat06";
// Set, it has every state whose entry finishes named on stdout, for whatever drives the program from outside.
constexpr const char* DEBUG_VARIABLE = "TIDEWHISTLE_DEBUG";
constexpr int COUNTDOWN_BEATS = 3;
constexpr double TOUCH_LAG_FRAME_RATE = 4;
constexpr double TOUCH_LAG_FIX_INTERVAL = 100;   // ms
constexpr int TOUCH_LAG_FIX_TICKS = 5;

// The three bitmap fonts: page texture of "atlas3", descriptor, registered name.
struct FontSource {
    std::string_view page;
    std::string_view descriptor;
    std::string_view name;
};
constexpr std::array<FontSource, 3> FONTS{{
    {"calibri_0", "calibri", Constants::FONT_2_SMALL},
    {"triplex_medium_0", "triplex_medium", Constants::FONT_1_MEDIUM},
    {"triplex_large_0", "triplex_large", Constants::FONT_1_LARGE},
}};

// The purchase events of the reward types that the game announces instead of applying them itself.
struct RewardEvents {
    int type;
    std::string_view applied;
    std::string_view reverted;
};
// applyActionable searches these rows only after its switch, which returns for the types it
// handles itself. A row for one of those types would therefore never be announced.
constexpr std::array<RewardEvents, 5> ANNOUNCED_REWARDS{{
    {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE, Constants::EVENT_POWER_UP_UPGRADE_PURCHASED,
     Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED},
    {Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_CONSUMABLE, Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASED,
     Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED},
    {Constants::ACTIONABLE_TYPE_GIVE_START_AHEAD_CONSUMABLE, Constants::EVENT_START_AHEAD_CONSUMABLE_PURCHASED,
     Constants::EVENT_START_AHEAD_CONSUMABLE_PURCHASE_CANCELLED},
    {Constants::ACTIONABLE_TYPE_GIVE_MOUNT, Constants::EVENT_MOUNT_PURCHASED,
     Constants::EVENT_MOUNT_PURCHASE_CANCELLED},
    {Constants::ACTIONABLE_TYPE_GIVE_GAME_MODE_RUN, Constants::EVENT_GAME_MODE_RUN_PURCHASED,
     Constants::EVENT_GAME_MODE_RUN_PURCHASE_CANCELLED},
}};

// The states that the back key pops.
constexpr std::array<std::string_view, 7> POPPED_BY_BACK_KEY{
    Constants::GAME_STATE_INGAME_MENU, Constants::GAME_STATE_MORE, Constants::GAME_STATE_SCORES,
    Constants::GAME_STATE_SETTINGS,    Constants::GAME_STATE_SHOP, Constants::GAME_STATE_MORE_GAMES,
    Constants::GAME_STATE_NEWS};

// The pointer is followed without a test, so this may be used only on events that carry a
// TransitionData, as the handlers of the state events do.
const TransitionData& transitionOf(const Event& event) {
    return *event.data<TransitionData>();
}

// No state matches no id, so the handlers can pass either end of a transition without testing it
// first.
bool isState(const State* state, std::string_view id) {
    return state && state->id() == id;
}

// A flag of a transition's data, false unless it is set; a value that is no flag is reported.
bool dataFlag(const TransitionData& transition, std::string_view key) {
    const State* from = transition.fromState;
    // The text only labels the faults; a transition that comes from no state is labelled "a
    // state".
    const DataReader reader(transition.data, fmt::format("data of {}", from ? from->id() : "a state"));
    const bool set = reader.flag(key, false);
    reader.reportFaults("");
    return set;
}

double rewardValue(const Actionable& actionable) {
    const DataReader reader(actionable.data, fmt::format("reward of type {}", actionable.type));
    // An absent value counts as 0, which leaves balances and bonuses as they are.
    const double value = reader.real("value", 0);
    reader.reportFaults("");
    return value;
}

std::int64_t launchSeed() {
    const auto& runtime = platform::runtime::Runtime::instance();
    // A seed given in the options makes the random sequence repeatable; without one the
    // milliseconds since the start vary it from launch to launch.
    if (runtime.options().seed) return static_cast<std::int64_t>(*runtime.options().seed);
    return static_cast<std::int64_t>(runtime.millisecondsSinceStart());
}

// Null when the id has no state, when the state is not a GameState or when it has no window. The
// cast passes a null state through, and the callers test the result.
ManagedWindow* windowOf(std::string_view stateId) {
    auto* state = dynamic_cast<GameState*>(GameStateManager::instance().getState(stateId));
    return state ? state->window() : nullptr;
}

void pauseNode(Pausable object) {
    PauseManager::instance().pause(object);
}

void resumeNode(Pausable object) {
    PauseManager::instance().resume(object);
}

}   // namespace

// The constructor only sets things going: the start-up continues in the listeners as the libraries
// arrive. The debug variable is read once here, and being set is enough, even to an empty text.
Game::Game()
    : _refreshTimeStep(MainLoop::stepLengthFor(App::instance().appFrameRate())), _prng(launchSeed()),
      _debugLines(std::getenv(DEBUG_VARIABLE) != nullptr) {
    _time.resume();
    ostrane::AudioManager::instance().enableAudio();
    registerPools();
    loadDataLibrary();
    // Set last, so code that runs during the steps above cannot count on finding the game through
    // _instance.
    _instance = this;
}

Game::~Game() {
    // The states are given this game as host of their windows in buildStateMachine, so the pointer
    // must go before the game does.
    GameState::setWindowHost(nullptr);
    // Cleared only if it still points here, so that the end of one game does not wipe the entry of
    // another.
    if (_instance == this) _instance = nullptr;
}

void Game::registerPools() {
    ObjectPoolManager& pools = ObjectPoolManager::instance();
    pools.registerPoolClass<platform::scene::Point>(POOL_POINT, 1000);
    pools.registerPoolClass<platform::scene::Rectangle>(POOL_RECTANGLE, 300);
    // The image pool is handed a bare pointer to this texture, so the game keeps the texture in a
    // member instead of letting it end with this method.
    _poolImageTexture = platform::scene::Texture::empty(4, 4);
    pools.registerPoolClass<platform::scene::Image>(POOL_IMAGE, 50,
                                                    static_cast<platform::scene::Texture*>(_poolImageTexture.get()));
}

// ---- Start-up ---------------------------------------------------------------------------------------------------

void Game::loadDataLibrary() {
    AssetManager& assets = AssetManager::instance();
    // Added before the queue is started, so that a load which finishes at once is still heard.
    assets.addEventListener(AssetManager::EVENT_LIBRARIES_LOADED, this, &Game::onDataLibraryLoaded);
    assets.loadLibraryQueue(assets.queueExternalLibraries({std::string(Constants::LIBRARY_DATA)}));
}

void Game::onDataLibraryLoaded(Event&) {
    // The graphics and audio load ends with the same event. Left in place, this listener would run
    // again then and build the state machine a second time.
    AssetManager::instance().removeEventListener(AssetManager::EVENT_LIBRARIES_LOADED, this,
                                                 &Game::onDataLibraryLoaded);
    if (!libraryUsable(Constants::LIBRARY_DATA)) return;
    // Checked before buildStateMachine, because the state table comes from the same library.
    const DataManifest::Outcome manifest = verifyManifest();
    if (!manifest.verified) {
        integrityFailed(Constants::FLURRY_EVENT_CONFIGURATION_CHECKSUM_ERROR, manifest.fault);
        return;
    }
    whenOnStage(&Game::buildStateMachine);
}

// Runs the whole check anew on each call, with no result kept from the start-up. It only answers:
// logging the fault or ending the application is left to the caller.
bool Game::checkDigest() const {
    return verifyManifest().verified;
}

DataManifest::Outcome Game::verifyManifest() const {
    const AssetManager& assets = AssetManager::instance();
    const auto manifest = assets.getCustomDataByName(DataManifest::MANIFEST_ID);
    if (!manifest) return {false, "the data library holds no manifest \"dat00\""};
    // A view of the manifest's bytes as characters, without copying them; the local manifest keeps
    // the entry at hand until verify returns.
    const std::string_view text(reinterpret_cast<const char*>(manifest->data()), manifest->size());
    return DataManifest::verify(
        text, [&assets](std::string_view id) { return assets.getCustomDataByName(id); }, Constants::C_KEY());
}

// The fault is on stderr, the analytics event logged, and the application ends after this frame; the game does
// nothing more, so nothing is stored over what failed.
void Game::integrityFailed(std::string_view analyticsEvent, std::string_view fault) {
    // Logging and stopping are handed in as functions. The second one goes through stopStartUp, so
    // the state machine is halted before the exit.
    const IntegrityFailure failure([](std::string_view name) { AnalyticsExt::logEvent(name); },
                                   [this](int status) { stopStartUp(status); });
    failure.report(analyticsEvent, fault);
}

// A library that the asset manager could not load whole (it has named what is missing or damaged) stops the
// start-up: the game would show nothing, or run without its data.
bool Game::libraryUsable(std::string_view library) {
    if (AssetManager::instance().isLibraryComplete(library)) return true;
    report(library, "the library is missing or damaged; the game cannot start");
    stopStartUp(EXIT_BAD_DATA);
    return false;
}

// The state machine takes no further step, so that no screen is entered on the way out.
void Game::stopStartUp(int status) {
    // A data library that fails ends the start before buildStateMachine has asked for the state
    // machine, so there may be none to halt yet.
    if (GameStateManager::exists()) GameStateManager::instance().halt();
    // This call comes back, since the application ends only after the frame. Each caller must
    // therefore leave its own step as well, as buildStateMachine does with its return.
    platform::runtime::Runtime::instance().exit(status);
}

// Runs the step at once when the game is on the stage, and otherwise keeps it until the game gets
// there. There is a single slot, so only one step may wait at a time.
void Game::whenOnStage(void (Game::*step)()) {
    if (stage()) {
        (this->*step)();
        return;
    }
    _stageStep = step;
    addEventListener(Event::ADDED_TO_STAGE, this, &Game::onAddedToStage);
}

void Game::onAddedToStage(Event&) {
    // The listener is removed and the slot emptied before the step runs, so the step may itself
    // call whenOnStage without its new entry being lost.
    removeEventListener(Event::ADDED_TO_STAGE, this, &Game::onAddedToStage);
    (this->*std::exchange(_stageStep, nullptr))();
}

void Game::buildStateMachine() {
    std::string error;
    const std::optional<ordered_json> table = readStateTable(error);
    GameStateManager& states = GameStateManager::instance();
    // The order of the tests matters: without a table init is not called, so the empty optional is
    // never read. Whichever of the two fails has left its reason in error.
    if (!table || !states.init(*table, error)) {
        report(STATE_TABLE, "{}; the game cannot start", error);
        stopStartUp(EXIT_BAD_DATA);
        return;
    }
    // The host and the listeners must be in place before setState below. The finished entry of the
    // preloader state is what starts the graphics load, and if nobody heard it the start-up would
    // stand still there.
    GameState::setWindowHost(this);
    states.addEventListener(State::EVENT_ENTER_STARTED, this, &Game::onEnterStarted);
    states.addEventListener(State::EVENT_ENTER_FINISHED, this, &Game::onEnterFinished);
    states.addEventListener(State::EVENT_EXIT_STARTED, this, &Game::onExitStarted);
    states.addEventListener(State::EVENT_EXIT_FINISHED, this, &Game::onExitFinished);
    states.addEventListener(State::EVENT_RAISE, this, &Game::onRaise);
    states.addEventListener(State::EVENT_YIELD, this, &Game::onYield);
    states.addEventListener(State::EVENT_DUMP, this, &Game::onDump);
    states.setState(Constants::GAME_STATE_SPLASH_PRELOADER);
}

// No bytes and bytes that cannot be decoded both come back as none, with the reason in error for
// the report in buildStateMachine.
std::optional<ordered_json> Game::readStateTable(std::string& error) const {
    const auto bytes = AssetManager::instance().getCustomDataByName(STATE_TABLE);
    if (!bytes) {
        error = "the data library holds no state table";
        return std::nullopt;
    }
    return platform::codec::Amf3Decoder::decode(*bytes, &error);
}

void Game::loadGraphicsAndAudio() {
    AssetManager& assets = AssetManager::instance();
    assets.addEventListener(AssetManager::EVENT_LIBRARIES_LOADED, this, &Game::onLibrariesLoaded);
    // The name depends on the application's suffix and is kept in a member, because
    // onLibrariesLoaded has to ask for the same library again.
    _graphicsLibrary = std::string(Constants::LIBRARY_GRAPHICS) + std::string(App::instance().libSuffix());
    const int queue = assets.queueExternalLibraries({_graphicsLibrary, std::string(Constants::LIBRARY_AUDIO)});
    // The splash is told the queue before loading starts, so that it can follow the load from its
    // beginning.
    App::instance().splashLoadingScreen()->startListening(queue);
    assets.loadLibraryQueue(queue);
}

void Game::onLibrariesLoaded(Event&) {
    AssetManager& assets = AssetManager::instance();
    assets.removeEventListener(AssetManager::EVENT_LIBRARIES_LOADED, this, &Game::onLibrariesLoaded);
    // The two libraries weigh differently: without graphics the start-up ends here, while without
    // audio the game goes on in silence.
    if (!libraryUsable(_graphicsLibrary)) return;
    if (!assets.isLibraryComplete(Constants::LIBRARY_AUDIO)) playSilent();
    SplashLoadingScreen& splash = *App::instance().splashLoadingScreen();
    // Added before stopListening, so that a splash which finishes within that call is still heard.
    splash.addEventListener(SplashLoadingScreen::EVENT_FINISHED, this, &Game::onSplashFinished);
    splash.stopListening();
}

// Sounds are not needed to play: without their library the game is silent, said once here rather than at every
// sound that cannot be found.
void Game::playSilent() {
    report(Constants::LIBRARY_AUDIO, "the library is missing or damaged; the game plays without sound");
    ostrane::AudioManager::instance().disableAudio();
}

void Game::onSplashFinished(Event& event) {
    event.currentTarget()->removeEventListener(SplashLoadingScreen::EVENT_FINISHED, this, &Game::onSplashFinished);
    // Done before the state changes, so the fonts are registered by the time the main menu is
    // first entered.
    registerFonts();
    GameStateManager::instance().setState(Constants::GAME_STATE_MAIN_MENU);
}

// A font that cannot be built is reported by name; text in it shows nothing, the game goes on.
void Game::registerFonts() {
    const platform::scene::TextureAtlas* atlas = GameAtlases::atlas(Constants::ATLAS_3);
    if (!atlas) return;   // reported by the asset manager
    for (const FontSource& font : FONTS)
        if (auto bitmapFont = makeFont(*atlas, font.page, font.descriptor))
            platform::scene::FontRegistry::instance().registerFont(std::string(font.name), std::move(bitmapFont));
}

// Each graphics library packs its own font pages and its descriptors count in that page's pixels, which the
// bitmap font takes at the page's scale: the page serves as it is at every content scale.
std::unique_ptr<platform::scene::BitmapFont>
Game::makeFont(const platform::scene::TextureAtlas& atlas, std::string_view pageName, std::string_view descriptorName) {
    platform::scene::Texture* page = atlas.getTexture(pageName);
    const pugi::xml_document* descriptor = AssetManager::instance().getXmlByName(descriptorName);
    // Either half alone is of no use: the descriptor places the glyphs on the page. The message
    // names both, and registerFonts goes on with the next font.
    if (!page || !descriptor) {
        report(descriptorName, "the font lacks its page \"{}\" or its descriptor; it is not registered", pageName);
        return nullptr;
    }
    return platform::scene::BitmapFont::fromDocument(*page, *descriptor, descriptorName);
}

void Game::runInit() {
    // Reached once the preloader state has been left, so the loading screen has done its work;
    // init itself may still have to wait for the stage.
    App::instance().removeLoadingScreen();
    whenOnStage(&Game::init);
}

void Game::init() {
    App& app = App::instance();
    app.addEventListener(App::EVENT_APP_INVOKED, this, &Game::onAppInvoked);
    app.addEventListener(App::EVENT_APP_ACTIVATED, this, &Game::onAppActivated);
    app.addEventListener(App::EVENT_APP_DEACTIVATED, this, &Game::onAppDeactivated);
    app.addEventListener(App::EVENT_BACK_KEY_PRESSED, this, &Game::onBackKeyPressed);
    _saveObject = ordered_json::object();
    _paused = false;
    // A rejected save ends the set-up here, with no managers and no main loop. _initialized stays
    // false, so writeSave does nothing and the rejected save is not overwritten on the way out.
    if (!readSave()) return;
    if (ostrane::StorageManager::instance().startedOver()) tellProgressUnreadable();
    initManagers();
    buildPauseTree();
    _time.resume();
    GameplayManager& run = GameplayManager::instance();
    // Added after initManagers, because the power-ups and the statistics must hear the death
    // before onPlayerDied reads their results.
    run.addEventListener(Constants::EVENT_PLAYER_DIED, this, &Game::onPlayerDied);
    run.addEventListener(Constants::EVENT_GAME_ENDED, this, &Game::onGameEnded);
    AnalyticsExt::logEvent(Constants::FLURRY_EVENT_GAME_INIT);
    addEventListener(Event::ENTER_FRAME, this, &Game::mainLoop);
    // Set last. The deactivation listener is already active by now, and until this flag is set its
    // writeSave returns at once instead of storing a half-built state.
    _initialized = true;
}

// Listeners that the managers add to shared sources run in this order.
void Game::initManagers() {
    TokenFactory::instance().init();
    ClipFactory::instance().init();
    Actionable::init();
    PromotionsManager::instance().init();
    AdManager::instance().init();
    EffectFactory::instance().init();
    GameplayManager::instance().init();
    BackgroundLayerFactory::instance().init();
    RopeFactory::instance().init();
    FeedbackSystem::instance().init();
    HUDManager::instance().init();
    PowerUpManager::instance().init();
    BillingManager::instance().init();
    StoreManager::instance().init();
    SocialManager::instance().init();
    SettingsManager::instance().init();
    Tutorial::instance().init();
    MountsManager::instance().init();
    GameStatsManager::instance().init();
    StageSectionFactory::instance().init();
    LevelManager::instance().init();
    SmartTabbedWindowsFactory::instance().init();
    CoinManager::instance().init();
}

// The run and the HUD stay paused, each under its own lock, until the run is started or uncovered.
void Game::buildPauseTree() {
    PauseManager& tree = PauseManager::instance();
    // The game goes in first because the run and the HUD name it as their parent.
    tree.addObject(*this);
    tree.addObject(GameplayManager::instance(), *this);
    tree.addObject(HUDManager::instance(), *this);
    pauseRun();
}

// Locks the run and the HUD separately from the game. Their locks are therefore still there when
// the application comes back and only the game is resumed.
void Game::pauseRun() {
    pauseNode(GameplayManager::instance());
    pauseNode(HUDManager::instance());
}

// ---- Main loop and pausing --------------------------------------------------------------------------------------

void Game::mainLoop(Event& event) {
    // The frame event keeps arriving during a pause; this test is what holds the run, the clock
    // and the HUD still.
    if (_paused) return;
    const double elapsed = event.data<platform::scene::EnterFrameEvent>()->passedTime;
    GameplayManager& run = GameplayManager::instance();
    // The run gets the frame's time in the pieces that MainLoop::cut makes of it. _time moves
    // before the run in each piece, so the run reads a clock that already includes its own
    // sub-step. The HUD follows once, with the whole time, when the run has reached its final
    // position for the frame.
    for (const MainLoop::SubStep& subStep : MainLoop::cut(elapsed, _refreshTimeStep)) {
        _time.update(subStep.length);
        run.update(subStep.length, subStep.lastSubStep);
    }
    HUDManager::instance().update(elapsed);
}

void Game::pause() {
    _paused = true;
    _time.pause();
    GameStateManager& states = GameStateManager::instance();
    // The menu is pushed only when gameplay is the current state. A run that is already covered,
    // by this menu or by the level's end, does not get another one on top.
    if (isState(states.currentState(), Constants::GAME_STATE_GAMEPLAY))
        states.pushState(Constants::GAME_STATE_INGAME_MENU);
    dispatchEventWith(Constants::EVENT_GAME_PAUSED);
}

// Sets only the loop and the clock going again. An in-game menu that pause pushed stays open, and
// the run below keeps its own lock until raiseRun deals with it.
void Game::resume() {
    _paused = false;
    _time.resume();
    dispatchEventWith(Constants::EVENT_GAME_RESUMED);
}

// ---- Save game --------------------------------------------------------------------------------------------------

bool Game::readSave() {
    SaveGame::ReadOutcome outcome = SaveGame(ostrane::StorageManager::instance(), Constants::C_KEY()).read();
    // Rejected is the one status that stops the game. With any other, the save object that came
    // back is taken over as it is.
    if (outcome.status == SaveGame::Status::Rejected) {
        integrityFailed(Constants::FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR, outcome.fault);
        return false;
    }
    _saveObject = std::move(outcome.saveObject);
    return true;
}

// Said once, at the start whose store was unreadable: the next flush replaces the file, so later starts read it.
void Game::tellProgressUnreadable() {
    const std::string& message = GameTexts::get("storage.t0001");
    Logger::instance().log(Logger::WARN, "Game", message);
    // The alert has a single button and nothing depends on the answer, so no callback is given.
    platform::runtime::NativeAlert::instance().show("", message, {GameTexts::get("common.t0005")}, nullptr);
}

void Game::writeSave() {
    // Before init has finished, _saveObject does not hold the managers' state, and storing it
    // could replace good progress.
    if (!_initialized) return;
    // Each manager writes its part into the same object, which lives on between calls. That lets
    // onPlayerDied refresh two parts without touching the others.
    BillingManager::instance().writeSave(_saveObject);
    StoreManager::instance().writeSave(_saveObject);
    Tutorial::instance().writeSave(_saveObject);
    GameplayManager::instance().writeSave(_saveObject);
    MountsManager::instance().writeSave(_saveObject);
    SocialManager::instance().writeSave(_saveObject);
    PowerUpManager::instance().writeSave(_saveObject);
    GameStatsManager::instance().writeSave(_saveObject);
    PromotionsManager::instance().writeSave(_saveObject);
    // The flag holds the outcome of the latest attempt. After a failure the progress is still in
    // memory, and the next writeSave stores the whole object again.
    _saveUnwritten = !SaveGame(ostrane::StorageManager::instance(), Constants::C_KEY()).store(_saveObject);
    if (_saveUnwritten) report(SaveGame::SAVE_KEY, "the progress could not be written; the last save stays as it was");
}

// ---- State-machine reactions ------------------------------------------------------------------------------------

void Game::onEnterStarted(Event& event) {
    const State* to = transitionOf(event).toState;
    if (isState(to, Constants::GAME_STATE_GAMEPLAY)) {
        // The monitor rests while the run is in front. raiseRun stops it likewise, and leaving,
        // covering or dumping the run starts it again, so a new way out of gameplay has to do the
        // same.
        NetworkMonitor::instance().stop();
        // The run is loaded when the entry starts and set going only when it finishes, in
        // onEnterFinished, so it does not move while the screen is still coming in.
        if (ManagedWindow* window = windowOf(Constants::GAME_STATE_GAMEPLAY)) GameplayManager::instance().load(*window);
    } else if (isState(to, Constants::GAME_STATE_INGAME_MENU)) {
        // A countdown still under way would otherwise let the run go on beneath the menu.
        HUDManager::instance().stopCountdown();
        if (GameplayManager::instance().died()) bindRestart();
    }
}

void Game::onEnterFinished(Event& event) {
    const State* to = transitionOf(event).toState;
    if (_debugLines && to) fmt::print("tidewhistle: debug: entered {}\n", to->id());
    if (isState(to, Constants::GAME_STATE_SPLASH_PRELOADER)) {
        // The big libraries are loaded only now that the preloader has been entered, so the splash
        // can show while they come in.
        loadGraphicsAndAudio();
    } else if (isState(to, Constants::GAME_STATE_GAMEPLAY)) {
        GameplayManager::instance().start();
    } else if (isState(to, Constants::GAME_STATE_MAIN_MENU)) {
        // The flag is set when the timer completes, so later returns to the main menu do not
        // repeat the fix.
        if (!_touchLagFixed) touchLagFix();
    } else if (isState(to, Constants::GAME_STATE_MORE) && Constants::PLATFORM == Constants::PLATFORM_ANDROID) {
        AdManager::instance().checkTapjoyPoints();
    }
}

void Game::onExitStarted(Event& event) {
    // The run stops as the exit starts but is unloaded only when it has finished, so the screen
    // still has a standing picture to leave with.
    if (isState(transitionOf(event).fromState, Constants::GAME_STATE_GAMEPLAY)) pauseRun();
}

void Game::onExitFinished(Event& event) {
    const TransitionData& transition = transitionOf(event);
    const State* from = transition.fromState;
    if (isState(from, Constants::GAME_STATE_SPLASH_PRELOADER)) {
        // init waits for the end of this exit, which comes after the splash has finished and the
        // libraries have been judged usable.
        runInit();
    } else if (isState(from, Constants::GAME_STATE_GAMEPLAY)) {
        GameplayManager::instance().unload();
        NetworkMonitor::instance().start();
    } else if (isState(from, Constants::GAME_STATE_RESET_GAME_CONFIRMATION)) {
        // Progress is erased only if the confirmation state was left with "reset" set to true;
        // leaving it in any other way keeps everything.
        if (dataFlag(transition, "reset")) resetGame();
    } else if (isState(from, Constants::GAME_STATE_SCORES)) {
        GameStatsManager::instance().clearUnseenAchievements();
    }
}

void Game::onRaise(Event& event) {
    const TransitionData& transition = transitionOf(event);
    // Here the state of interest is toState, the one that is uncovered; yield and dump look at
    // fromState instead.
    if (isState(transition.toState, Constants::GAME_STATE_GAMEPLAY)) raiseRun(transition);
}

void Game::onYield(Event& event) {
    if (!isState(transitionOf(event).fromState, Constants::GAME_STATE_GAMEPLAY)) return;
    // A covered run stays loaded, but it hears no events and stands still. raiseRun undoes this:
    // it registers the listeners again, stops the monitor and gets the run moving.
    GameplayManager::instance().unregisterEventListeners();
    pauseRun();
    NetworkMonitor::instance().start();
}

void Game::onDump(Event& event) {
    if (!isState(transitionOf(event).fromState, Constants::GAME_STATE_GAMEPLAY)) return;
    // The same clean-up as after a finished exit. Without it a run that is dumped would stay
    // loaded, since only onExitFinished unloads it otherwise.
    GameplayManager::instance().unload();
    NetworkMonitor::instance().start();
}

// Uncovered, the run moves again after the HUD's countdown, or at once after a death so that the death goes on;
// a restart resets and starts it.
void Game::raiseRun(const TransitionData& transition) {
    GameplayManager& run = GameplayManager::instance();
    // The flag is set by the action that bindRestart gives to the menu's button. A plain pop of
    // the menu carries none and lets the run continue.
    if (dataFlag(transition, "restart")) {
        run.reset();
        run.start();
    } else {
        run.setPressedGrabTimely(false);
        if (run.died()) {
            resumeNode(run);
            resumeNode(HUDManager::instance());
        } else {
            // The run and the HUD are still locked here and are not resumed by this method. If the
            // in-game menu opens again before the beats are over, onEnterStarted stops the
            // countdown.
            HUDManager::instance().startCountdown(COUNTDOWN_BEATS);
        }
    }
    // Needed on both paths, because onYield took the listeners away when the run was covered.
    run.registerEventListeners();
    NetworkMonitor::instance().stop();
}

// After a death the in-game menu's right button restarts the run instead of doing what it is configured to.
void Game::bindRestart() {
    ManagedWindow* window = windowOf(Constants::GAME_STATE_INGAME_MENU);
    auto* bottom =
        window ? dynamic_cast<platform::scene::DisplayObjectContainer*>(window->getChildByName("bottom")) : nullptr;
    auto* button = bottom ? dynamic_cast<ostrane::ExtButton*>(bottom->getChildByName("rightButton")) : nullptr;
    // Null when the window, its "bottom" container or the button is absent or of another type. The
    // menu then keeps its configured action, so the game goes on without a restart there.
    if (!button) {
        report("cfg/windows.xml", "the in-game menu has no \"bottom\" > \"rightButton\" to restart the run");
        return;
    }
    auto restart = std::make_unique<ActionSetGameState>();
    restart->setStateId(std::string(Constants::GAME_STATE_GAMEPLAY));
    // This data travels with the transition to raiseRun, which reads the same key. Without it the
    // button would merely uncover the dead run.
    restart->setData({{"restart", true}});
    button->setTriggerAction(std::move(restart));
}

void Game::resetGame() {
    // Each manager erases its own state in memory first; writeSave then stores the emptied state.
    // The event is sent last, so its listeners already find everything erased.
    BillingManager::instance().erase();
    StoreManager::instance().erase();
    GameplayManager::instance().erase();
    MountsManager::instance().erase();
    SocialManager::instance().erase();
    PowerUpManager::instance().erase();
    GameStatsManager::instance().erase();
    Tutorial::instance().erase();
    writeSave();
    dispatchEventWith(Constants::EVENT_GAME_RESET);
    AnalyticsExt::logEvent(Constants::FLURRY_EVENT_GAME_RESET);
}

// Right after the main menu first shows, the frame rate drops to 4 and back twice, which clears the touch lag
// that some devices show after start-up.
void Game::touchLagFix() {
    _touchLagFixTimer = std::make_unique<platform::runtime::Timer>(TOUCH_LAG_FIX_INTERVAL, TOUCH_LAG_FIX_TICKS);
    // Both callbacks capture this. The timer is a member of the game, so it does not outlive the
    // object they use.
    _touchLagFixTimer->onTick([this] { onTouchLagFixTick(); });
    _touchLagFixTimer->onComplete([this] {
        // Sets the application's rate whatever the ticks have left, so the game cannot stay at the
        // low rate once the timer has completed.
        platform::runtime::Runtime::instance().setFrameRate(App::instance().appFrameRate());
        _touchLagFixed = true;
        _touchLagFixTimer.reset();
    });
    _touchLagFixTimer->start();
}

void Game::onTouchLagFixTick() {
    auto& runtime = platform::runtime::Runtime::instance();
    const double appRate = App::instance().appFrameRate();
    // Switches between the two rates: with an application rate of 60 the first tick sets 4 and the
    // second sets 60 again. A rate that is neither of them is left alone until the timer
    // completes.
    if (runtime.frameRate() == appRate)
        runtime.setFrameRate(TOUCH_LAG_FRAME_RATE);
    else if (runtime.frameRate() == TOUCH_LAG_FRAME_RATE)
        runtime.setFrameRate(appRate);
}

// ---- The application, the back key and the run ------------------------------------------------------------------

void Game::onAppInvoked(Event&) {}

void Game::onAppActivated(Event&) {
    // The counterpart of pauseNode in onAppDeactivated; the locks of the run and the HUD are not
    // touched.
    resumeNode(*this);
    if (GameStateManager::instance().isStateStacked(Constants::GAME_STATE_MORE))
        SocialManager::instance().HACK_checkFacebookLikes();
}

// The save has been flushed with its store; the flush is for whatever else waits, and is not retried after a
// failure, which would only be reported twice.
void Game::onAppDeactivated(Event&) {
    // Saved before anything else, since a mobile system may end an application in the background
    // without further notice.
    writeSave();
    ostrane::StorageManager& storage = ostrane::StorageManager::instance();
    if (storage.flushDue()) storage.flushStorage();
    pauseNode(*this);
}

void Game::onBackKeyPressed(Event&) {
    GameStateManager& states = GameStateManager::instance();
    const State* current = states.currentState();
    if (!current) return;
    const std::string& id = current->id();
    // The first match ends the chain, and a state that is not named here, such as the preloader,
    // ignores the key. The level's end goes to the main menu by setState because it lies on top of
    // gameplay, and popping it would uncover the run that has just ended.
    if (id == Constants::GAME_STATE_MAIN_MENU)
        dispatchEventWith(Constants::EVENT_QUIT_APPLICATION_REQUESTED);
    else if (id == Constants::GAME_STATE_GAMEPLAY)
        states.pushState(Constants::GAME_STATE_INGAME_MENU);
    else if (std::find(POPPED_BY_BACK_KEY.begin(), POPPED_BY_BACK_KEY.end(), id) != POPPED_BY_BACK_KEY.end())
        states.popState();
    else if (id == Constants::GAME_STATE_LEVEL_END)
        states.setState(Constants::GAME_STATE_MAIN_MENU);
}

// The power-ups and the statistics have heard the death before: their rewards are in what is credited here.
void Game::onPlayerDied(Event&) {
    // Refreshes the power-ups' and the balances' parts of _saveObject in memory only. They reach
    // the store with the next writeSave, such as the one in onGameEnded.
    PowerUpManager::instance().writeSave(_saveObject);
    BillingManager& billing = BillingManager::instance();
    const GameStatsManager& stats = GameStatsManager::instance();
    // The run's yield is added to the balance: 500 credits and a run worth 120 make 620. This must
    // happen once per death, as the run's own figures are not cleared here.
    billing.setStandardCurrencyCredits(billing.standardCurrencyCredits() + stats.runGoldValue());
    billing.setPremiumCurrencyCredits(billing.premiumCurrencyCredits() + stats.runBlackPearls());
    billing.writeSave(_saveObject);
}

void Game::onGameEnded(Event&) {
    GameStatsManager& stats = GameStatsManager::instance();
    // Checked before the level's end is pushed and before the save below, so both come after
    // whatever the check changes.
    stats.checkLevelEndAchievements();
    GameStateManager::instance().pushState(Constants::GAME_STATE_LEVEL_END);
    AnalyticsExt::logEvent(Constants::FLURRY_EVENT_PLAY_RUN_END,
                           {{"distance", Util::roundUpNearest(stats.runDistance(), 250)},
                            {"goldValue", Util::roundUpNearest(stats.runGoldValue(), 250)},
                            {"blackPearls", Util::roundUpNearest(stats.runBlackPearls(), 20)},
                            {"score", Util::roundUpNearest(stats.runScore(), 250)},
                            {"time", Util::roundUpNearest(stats.runTime(), 30)}});
    // Writes all parts, including the credits that onPlayerDied added to the balances.
    writeSave();
}

// ---- Rewards ----------------------------------------------------------------------------------------------------

void Game::processActionables(const std::vector<Actionable>& actionables) {
    for (const Actionable& actionable : actionables) applyActionable(actionable, false);
}

// Takes the same list as processActionables and goes through it in the same order, with the sign
// of each value turned round.
void Game::undoProcessActionables(const std::vector<Actionable>& actionables) {
    for (const Actionable& actionable : actionables) applyActionable(actionable, true);
}

// Balances are whole numbers; taking a reward back never leaves a balance or a run bonus below 0 (a negative
// bonus would make the run's distance, gold or score shrink).
void Game::applyActionable(const Actionable& actionable, bool undo) {
    // The sign is turned here once, so balance and bonus below only ever add.
    const double value = undo ? -rewardValue(actionable) : rewardValue(actionable);
    BillingManager& billing = BillingManager::instance();
    GameStatsManager& stats = GameStatsManager::instance();
    // Fractions are cut off: 10 credits and a change of 2.5 give 12. Taking 150 back from 100
    // would give -50 and is held at 0.
    const auto balance = [undo](int credits, double change) {
        const int next = static_cast<int>(std::trunc(credits + change));
        return undo ? std::max(0, next) : next;
    };
    // Bonuses keep their fractions: taking 0.5 back from 0.75 leaves 0.25, and taking it from 0.25
    // leaves 0.
    const auto bonus = [undo](double multiplier, double change) {
        return undo ? std::max(0.0, multiplier + change) : multiplier + change;
    };
    switch (actionable.type) {
    case Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY:
        billing.setStandardCurrencyCredits(balance(billing.standardCurrencyCredits(), value));
        return;
    case Constants::ACTIONABLE_TYPE_GIVE_PREMIUM_CURRENCY:
        billing.setPremiumCurrencyCredits(balance(billing.premiumCurrencyCredits(), value));
        return;
    case Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS:
        stats.setRunDistanceBonus(bonus(stats.runDistanceBonus(), value));
        return;
    case Constants::ACTIONABLE_TYPE_GIVE_RUN_GOLD_VALUE_BONUS:
        stats.setRunGoldValueBonus(bonus(stats.runGoldValueBonus(), value));
        return;
    case Constants::ACTIONABLE_TYPE_GIVE_RUN_SCORE_BONUS:
        stats.setRunScoreBonus(bonus(stats.runScoreBonus(), value));
        return;
    // Types that are not applied here go on to the announced rewards; one that is in neither place
    // has no effect.
    default: break;
    }
    // Taking a reward back sends the row's reverted event instead of the applied one. Listeners
    // get a pointer to the actionable's own data, so one that needs it after the event must copy
    // it.
    for (const RewardEvents& events : ANNOUNCED_REWARDS)
        if (events.type == actionable.type)
            dispatchEventWith(undo ? events.reverted : events.applied, &actionable.data);
}

}   // namespace tidewhistle
