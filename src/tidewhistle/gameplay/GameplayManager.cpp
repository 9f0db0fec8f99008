/*
 * Drives a run from its opening to the player's death. update() advances two clocks and their
 * tween schedulers, then lets the play state choose the motion of the step. Stepwise motion ends
 * in setPlayerPosition(), which checks sections and death zones, may change the state and pulls
 * the camera along. The course moves forward as a pair of sections, current and target: jump()
 * solves the way to the target and advanceSection() shifts the pair. Walks, glides, mount entries
 * and deaths run as tweens whose callbacks set the next state. init() builds what load() attaches,
 * so it comes first.
 */
#include "tidewhistle/gameplay/GameplayManager.h"

#include "ostrane/Accelerometer.h"
#include "ostrane/AudioInstance.h"
#include "ostrane/UniformRandom.h"
#include "platform/codec/DataReader.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TouchEvent.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/coins/CoinManager.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/ext/AnalyticsExt.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/Background.h"
#include "tidewhistle/gameplay/BackgroundBirds.h"
#include "tidewhistle/gameplay/JumpSolver.h"
#include "tidewhistle/gameplay/RunOpening.h"
#include "tidewhistle/gameplay/WaterRipples.h"
#include "tidewhistle/gameplay/WaterSplashes.h"
#include "tidewhistle/hud/FeedbackSystem.h"
#include "tidewhistle/hud/HUDManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/mounts/Mount.h"
#include "tidewhistle/mounts/MountsManager.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/powerups/SecondChance.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/store/StoreManager.h"
#include "tidewhistle/tokens/Goldfish.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/tutorial/Tutorial.h"
#include "tidewhistle/util/CustomData.h"
#include "tidewhistle/util/GameSounds.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

#include <algorithm>
#include <cmath>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::scene::DisplayObject;
using platform::scene::Event;
using platform::scene::Point;
using platform::scene::Rectangle;
using platform::scene::Transitions;

namespace {

constexpr std::string_view START_AHEADS_TABLE = "dat15";
constexpr std::string_view SAVE_KEY = "gameplay";
// About 66.7 ms between samples, so the tilt arrives 15 times a second, and the turning tweens of
// a second or so smooth the steps between them.
constexpr double ACCELEROMETER_INTERVAL_MS = 1000.0 / 15;
constexpr double STATE_TWEEN_DURATION = 2;         // the camera and the backdrop settle into a state
constexpr double SWINGING_CAMERA_Y_DURATION = 1;   // the camera's height settles faster on the ropes
constexpr double BACKGROUND_Y_RUNNING = -40;       // the backdrop sits higher while running, in fit pixels
constexpr double AVATAR_TURN_DURATION = 1;         // the avatar and the mount follow the tilt
constexpr double JUMP_TURN_DURATION = 1.5;         // the avatar leans into a jump
constexpr double CAMERA_FOLLOW_X_DURATION = 0.1;
constexpr double CAMERA_FOLLOW_Y_DURATION = 1;
constexpr double GRAB_CAMERA_DURATION = 0.5;
constexpr double CHASERS_ENTRY_BEHIND = 600;     // the chasers come in this far behind the view's player mark
constexpr double CHASERS_RUNNING_HEIGHT = 150;   // above a chased run section's bottom edge
constexpr double CHASERS_HUNT_DELAY = 1;
constexpr double CHASERS_FOLLOW_X_DURATION = 2;
constexpr double CHASERS_FOLLOW_Y_DURATION = 4;
constexpr double CHASERS_LEAVE_DURATION = 1;
constexpr double CHASERS_LEAVE_DELAY = 3;
constexpr double AMBUSH_BEHIND = 400;
constexpr double AMBUSH_BELOW = 75;
constexpr double STEP_RIPPLES_BELOW = 110;   // the ripples of a death zone, below the avatar's centre
constexpr double FALL_SPLASH_BELOW_WATER = 10;
constexpr double MESSAGE_DURATION = 5;
constexpr double RESCUE_MESSAGE_TIME_TO_LIVE = 3;
constexpr double HINT_TIME_TO_LIVE = 5;
constexpr double OPENING_START_X = 1200;   // the first section's x without a head start
constexpr double OPENING_AVATAR_X = -200;
constexpr double OPENING_WALK_DURATION = 2.5;
constexpr double OPENING_SPEED_X = 1;   // only so that the first jump counts as one from a rope
constexpr double HEAD_START_CAMERA_DROP = 130;
constexpr double HEAD_START_LEAP_RUN_UP = 600;   // a head start leaps into its first section from this far before it
// The character's soles lie this far below the centre of its running frames, as the piers' ground lines assume.
constexpr double AVATAR_FEET_BELOW_CENTRE = 62;
constexpr int COUNTDOWN_BEATS = 3;
constexpr double RECORD_MESSAGE_MINIMUM = 10;   // records below this are not worth a message
constexpr double MOUNT_RUN_ENTRY_AHEAD = 500;
constexpr double MOUNT_LEAVE_DURATION = 3;
constexpr double MOUNT_LEAVE_AHEAD = 500;
constexpr double MOUNT_SOUND_FADE = 2;
constexpr double MOUNT_CAPTURE_FLIGHT = 1024;   // a caught rider's mount flies off this far right and up
constexpr double MOUNT_CAPTURE_DURATION = 2.5;
constexpr double MOUNT_CAPTURE_TURN = 0.5;
constexpr double CAPTURE_CAMERA_DROP = 200;
constexpr double CAPTURE_FALL_VELOCITY_Y = 50;
constexpr int TUTORIAL_STEP_FIRST_ROPE = 0;
constexpr int TUTORIAL_STEP_PRESSED = 1;
constexpr int TUTORIAL_STEP_RELEASE = 2;
constexpr int TUTORIAL_STEP_RELEASED = 3;
constexpr int TUTORIAL_STEP_TILT = 5;

// createAvatar() builds and registers exactly these clips under these ids, and every literal id
// given to showAvatarClip() is among them. A new clip has to be added here before the avatar has
// it to show.
const char* const AVATAR_CLIPS[] = {"PLAYER_RUN",        "PLAYER_JUMP",          "PLAYER_LOOP_JUMP",
                                    "PLAYER_GRAB",       "PLAYER_LOOP_GRAB",     "PLAYER_MOUNT",
                                    "PLAYER_LOOP_MOUNT", "PLAYER_CAPTURE_SHOCK", "PLAYER_FALL"};

// One mask covers several states at once, which works only while each play state has a non-zero
// bit of its own. Adding a state means checking every mask in this class that should include it.
bool isIn(int state, int mask) {
    return (state & mask) != 0;
}

bool isRunType(int type) {
    return type == Constants::SECTION_TYPE_RUN || type == Constants::SECTION_TYPE_RUN_CHASED;
}

bool isFlyType(int type) {
    return type == Constants::SECTION_TYPE_FLY || type == Constants::SECTION_TYPE_FLY_CHASED;
}

// The rope the run leaps for in a section: its first, or none.
Rope* firstRope(const StageSection* section) {
    return section && !section->ropes().empty() ? section->ropes().front() : nullptr;
}

// Callers pass -1 where a missing section should fail the type tests. jump() passes the swing type
// instead, so that a leap made before there is a current section is solved like one from a rope.
int typeOf(const StageSection* section, int fallback) {
    return section ? section->type() : fallback;
}

// A duration that a tween or a division can take: never zero or below.
double positive(double seconds) {
    // Glides and mount entries divide a distance by a speed, and a target that already lies behind
    // the player gives a negative time; the clamp turns that into a very short tween.
    return std::max(seconds, GameplayManager::MIN_TRANSITION_DURATION);
}

}   // namespace

GameplayManager::GameplayManager(Lock) {
    // The layers and the avatar are kept out of touch handling so that a touch on the playfield
    // reaches the backdrop behind them, the object onTouch() listens to.
    _levelBackgroundContainer.setTouchable(false);
    _actionContainer.setTouchable(false);
    _effectsContainer.setTouchable(false);
    _effectsContainer.setBlendMode(platform::scene::BlendMode::ADD);
    _playerAvatar.setTouchable(false);
}

GameplayManager::~GameplayManager() = default;

// ==== Life of the run ============================================================================================

// Registered early in the game's start-up, so the run is the first listener of each of the events it hears.
void GameplayManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    _paused = false;
    ostrane::Accelerometer& accelerometer = ostrane::Accelerometer::instance();
    // The answer is kept for good and decides how flight is steered: by onAccelerometerUpdate()
    // where there is a sensor, otherwise by steerByTouch(), which fly() then calls in each step.
    _accelerometerControl = accelerometer.isSupported();
    if (_accelerometerControl) accelerometer.setRequestedUpdateInterval(ACCELEROMETER_INTERVAL_MS);
    _background = std::make_unique<Background>(-30, -20, -0.05, -0.5);
    _background->setBlendMode(platform::scene::BlendMode::NONE);
    _background->setTouchable(true);
    // The save is read further down against this list, and a saved id outside the list is skipped.
    // Reading the save first would lose every head start the player owns.
    readStartAheads();
    _birds = std::make_unique<BackgroundBirds>();
    _stepRipples = std::make_unique<WaterRipples>();
    _fallSplashes = std::make_unique<WaterSplashes>(5);
    _fallRipples = std::make_unique<WaterRipples>();
    _tokenEffects.init(_effectsContainer, _actionContainer, _animationsScheduler, _scaledAnimationsScheduler);
    createAvatar();
    _opening = std::make_unique<RunOpening>();
    _chasers.init();
    _chasers.addEventListener(Constants::EVENT_CAPTURE_RAY_HIT, this, &GameplayManager::onCaptureRayHit);
    _chasers.addEventListener(Constants::EVENT_CAPTURE_RAY_FINISHED_FIRING, this,
                              &GameplayManager::onCaptureRayFinishedFiring);
    _jumpSound = GameSounds::itemId("player_jump");
    _waterSplashSound = GameSounds::itemId("water_splash");
    _waterRipplesSound = GameSounds::itemId("water_ripples");
    _skarrowScreechSound = GameSounds::itemId("skarrow_screech");
    _grabRopeSound = GameSounds::itemId("grab_rope");
    _pierRunSoundId = GameSounds::itemId("pier_run");
    _distanceIconTexture = GameAtlases::texture("atlas2", "distance_icon");
    _lockControls = false;
    _gameModeRunUnlocked = false;
    listen();
    readSave(Game::instance().saveObject());
    setupText();
}

void GameplayManager::createAvatar() {
    ClipFactory& clips = ClipFactory::instance();
    for (const char* id : AVATAR_CLIPS) {
        // The vector keeps the owning pointer while the avatar is given a raw one, so a clip must
        // not leave the vector as long as the avatar may still show it.
        _avatarClips.push_back(clips.createObject(id));
        _playerAvatar.addClip(id, _avatarClips.back().get());
    }
}

void GameplayManager::readStartAheads() {
    const std::optional<nlohmann::ordered_json> table = CustomData::read(START_AHEADS_TABLE, "no head start is sold");
    if (!table) return;
    const DataReader root(*table, std::string(START_AHEADS_TABLE));
    for (const DataReader& entry : root.object("start-aheads").items("start-ahead")) {
        StartAhead kind;
        // The id is the entry's place in the table. Saves and rewards refer to head starts by this
        // number, so reordering the table would hand the owned stock to different head starts.
        kind.id = static_cast<int>(_startAheads.size());
        // Negative distances and times become 0 and a section below 1 becomes 1, so adding up head
        // starts in useStartAheads() can't move a run backwards.
        kind.distance = std::max(0.0, entry.real("distance", 0));
        kind.time = std::max(0.0, entry.real("time", 0));
        kind.section = std::max(1, static_cast<int>(entry.real("section", 1)));
        _startAheads.push_back(kind);
    }
    root.reportFaults(START_AHEADS_TABLE);
}

void GameplayManager::listen() {
    // These subscriptions are made once, from init(), and stay through load() and unload(). The
    // touch and accelerometer listeners are the ones switched with the window, in
    // registerEventListeners() and unregisterEventListeners().
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this,
                                              &GameplayManager::onTokenCollision);
    PowerUpManager& powerUps = PowerUpManager::instance();
    powerUps.addEventListener(Constants::EVENT_POWER_UP_ENABLED, this, &GameplayManager::onPowerUpEnabled);
    powerUps.addEventListener(Constants::EVENT_POWER_UP_DISABLED, this, &GameplayManager::onPowerUpDisabled);
    StageSectionFactory& sections = StageSectionFactory::instance();
    sections.addEventListener(Constants::EVENT_STAGE_SECTION_HAZARD_CREATED, this, &GameplayManager::onHazardCreated);
    sections.addEventListener(Constants::EVENT_STAGE_SECTION_HAZARD_DISPOSED, this, &GameplayManager::onHazardDisposed);
    sections.addEventListener(Constants::EVENT_GOLDFISH_CREATED, this, &GameplayManager::onGoldfishCreated);
    sections.addEventListener(Constants::EVENT_GOLDFISH_DISPOSED, this, &GameplayManager::onGoldfishDisposed);
    Game& game = Game::instance();
    game.addEventListener(Constants::EVENT_START_AHEAD_CONSUMABLE_PURCHASED, this,
                          &GameplayManager::onStartAheadConsumablePurchased);
    game.addEventListener(Constants::EVENT_START_AHEAD_CONSUMABLE_PURCHASE_CANCELLED, this,
                          &GameplayManager::onStartAheadConsumablePurchaseCancelled);
    game.addEventListener(Constants::EVENT_GAME_MODE_RUN_PURCHASED, this, &GameplayManager::onGameModeRunPurchased);
    game.addEventListener(Constants::EVENT_GAME_MODE_RUN_PURCHASE_CANCELLED, this,
                          &GameplayManager::onGameModeRunPurchaseCancelled);
}

void GameplayManager::setupText() {
    STR_3 = GameTexts::get("gameplay.t0003");
    STR_5 = GameTexts::get("gameplay.t0005");
    STR_6 = GameTexts::get("gameplay.t0006");
    STR_10 = GameTexts::get("gameplay.t0010");
    STR_12 = GameTexts::get("gameplay.t0012");
}

void GameplayManager::load(platform::scene::DisplayObjectContainer& gameplayWindow) {
    ManagerTrace::note(NAME, "load");
    _container = &gameplayWindow;
    _container->setTouchable(true);
    // Children are drawn in the order they are added: the backdrop, then the world under the
    // camera, then the HUD. The backdrop and the HUD are children of the window itself, so the
    // camera doesn't move them along with the three world layers.
    _container->addChild(_background.get());
    _birds->addTo(_levelBackgroundContainer);
    _camera.addControl(_levelBackgroundContainer);
    _camera.addControl(_actionContainer);
    _camera.addControl(_effectsContainer);
    _container->addChild(&_camera.harness());
    HUDManager& hud = HUDManager::instance();
    _container->addChild(&hud);
    hud.addFeedbackContainer(FeedbackSystem::instance().container());
    FeedbackSystem::instance().container().setPosition(0, 60);
    _actionContainer.addChild(&_playerAvatar);
    reset();
    registerEventListeners();
    adjustContent();
}

void GameplayManager::adjustContent() {
    // While the window is not on a stage the base size stands in, so the rig is given a usable
    // width and height in either case.
    const platform::scene::Stage* stage = _container ? _container->stage() : nullptr;
    const double width = stage ? stage->stageWidth() : CameraRig::BASE_WIDTH;
    const double height = stage ? stage->stageHeight() : CameraRig::BASE_HEIGHT;
    _rig.fit(_camera, width, height, LevelManager::instance().zoomMultiplier(),
             isIn(_playState, STATE_RUNNING | STATE_RUNNING_CHASED));
    _background->setScale(1.1 * _rig.scaleFactor());
    HUDManager::instance().adjustContent();
}

void GameplayManager::unload() {
    ManagerTrace::note(NAME, "unload");
    // The mount consists of several graphics in the action layer and takes them out itself, so
    // this happens while the pointer is still set and before the layer is emptied.
    if (_mount) _mount->removeFromContainer(_actionContainer);
    _levelBackgroundContainer.removeChildren();
    _actionContainer.removeChildren();
    HUDManager& hud = HUDManager::instance();
    if (_container) {
        _background->removeFromParent();
        _camera.harness().removeFromParent();
        hud.removeFromParent();
        _container = nullptr;
    }
    hud.removeFeedbackContainer(FeedbackSystem::instance().container());
    cleanSecondChanceUseEffect();
    _tokenEffects.cleanEffects();
    _tokenEffects.cleanParrots();
    _tokenEffects.cleanAuras();
    // Scheduled tweens hold raw pointers to the mount and to display objects. They are dropped
    // before the level and the mounts are cleared, so that no later step animates something that
    // is gone.
    _animationsScheduler.purge();
    _scaledAnimationsScheduler.purge();
    hud.reset();
    FeedbackSystem::instance().reset();
    _camera.clear();
    LevelManager::instance().clear();
    MountsManager::instance().clear();
    _mount = nullptr;
    unregisterEventListeners();
}

void GameplayManager::reset() {
    ManagerTrace::note(NAME, "reset");
    // Sounds started by playSound() carry this manager as their owner, so all of them stop here in
    // one call. The handle of the running sound is dropped next, because it refers to a sound that
    // has ended.
    _sounds.stopAll(*this);
    _pierRunSound.reset();
    LevelManager::instance().clear();
    cleanCaptureSequence();
    _chasers.reset();
    cleanSecondChanceUseEffect();
    _tokenEffects.cleanEffects();
    _tokenEffects.cleanAuras();
    _tokenEffects.cleanParrots();
    for (DisplayObject* effect :
         std::initializer_list<DisplayObject*>{_stepRipples.get(), _fallSplashes.get(), _fallRipples.get()})
        effect->removeFromParent();
    _tokenEffects.clearGoldfish();
    _opening->leave();
    _animationsScheduler.purge();
    _scaledAnimationsScheduler.purge();
    // The purge took the avatar off too, and its clips advance only on a scheduler. A capture may
    // also have moved it to the unscaled one, so each run puts it back on the scaled clock.
    _scaledAnimationsScheduler.add(&_playerAvatar);
    _time.reset();
    _timeScaled.reset();
    resetRunState();
    // Set after the purges because moveCameraForState() schedules the tween that returns the
    // camera offsets to their defaults; set earlier, that tween would be thrown away at once.
    setPlayState(STATE_NULL);
    _lockControls = false;
    _rig.resetScales();
    adjustCamera();
    resetWorld();
    resetMount();
    _effectsContainer.addChild(&_flightLimitIndicator);
    _flightLimitIndicator.hide(_animationsScheduler);
    _flightLimitIndicator.setPosition(0, 0);
    _birds->start(_animationsScheduler, _camera);
    // These pointers are borrowed from the level manager, which was cleared above. They stay null
    // until start() has built new sections, and code that runs in between has to expect that.
    _currentSection = _targetSection = nullptr;
    _currentRope = _targetRope = nullptr;
}

void GameplayManager::resetRunState() {
    // Arms endRun() and endLostRun() again, which both return at once while the flag is set.
    _runEnded = false;
    _lastPlayerX = _lastPlayerY = 0;
    _playerPositionChangedEventData = PositionUpdateData{};
    _flyGuideY = 0;
    _steppingGround = false;
    _pressedGrabTimely = false;
    _meetPoint = Point{};
    _groundPoint = Point{};
    _playerVelocity = Point{};
    _inclination = 0;
    _inclinationFactor = 0;
}

void GameplayManager::resetWorld() {
    if (!_playerAvatar.parent()) _actionContainer.addChild(&_playerAvatar);
    _playerAvatar.setRotation(0);
    _background->reset();
    _background->setY(0);
    // The two flags mirror power-up events and are read by the hazard, death zone and rope checks.
    // Clearing them directly starts the run unshielded, whatever the power-up manager announces
    // during its own reset.
    _boostEnabled = _secondChanceEnabled = false;
    PowerUpManager::instance().reset();
    HUDManager& hud = HUDManager::instance();
    hud.reset();
    hud.show();
    hud.hideBottomBar(false);
    FeedbackSystem::instance().reset();
    Tutorial::instance().reset();
    CoinManager::instance().reset();
    GameStatsManager::instance().reset();
}

void GameplayManager::resetMount() {
    MountsManager& mounts = MountsManager::instance();
    // The old graphics leave the layer before the mounts are cleared. The new mount then waits in
    // the layer, invisible, until mountEnter() brings it in for a flight.
    if (_mount && _mount->contained(_actionContainer)) _mount->removeFromContainer(_actionContainer);
    _mount = nullptr;
    mounts.clear();
    _mount = &mounts.createMount();
    _mount->setVisible(false);
    _mount->setRotation(0);
    _mount->addToContainer(_actionContainer);
}

void GameplayManager::registerEventListeners() {
    ManagerTrace::note(NAME, "registerEventListeners");
    if (!_background) return;
    // Removing before adding keeps a second call, as after a repeated load(), from registering the
    // handler twice and handling each touch and sample twice.
    _background->removeEventListener(Event::TOUCH, this, &GameplayManager::onTouch);
    _background->addEventListener(Event::TOUCH, this, &GameplayManager::onTouch);
    ostrane::Accelerometer& accelerometer = ostrane::Accelerometer::instance();
    accelerometer.removeEventListener(ostrane::Accelerometer::EVENT_ACCELEROMETER_UPDATE, this,
                                      &GameplayManager::onAccelerometerUpdate);
    accelerometer.addEventListener(ostrane::Accelerometer::EVENT_ACCELEROMETER_UPDATE, this,
                                   &GameplayManager::onAccelerometerUpdate);
}

void GameplayManager::unregisterEventListeners() {
    ManagerTrace::note(NAME, "unregisterEventListeners");
    if (!_background) return;
    _background->removeEventListener(Event::TOUCH, this, &GameplayManager::onTouch);
    ostrane::Accelerometer::instance().removeEventListener(ostrane::Accelerometer::EVENT_ACCELEROMETER_UPDATE, this,
                                                           &GameplayManager::onAccelerometerUpdate);
}

void GameplayManager::pause() {
    _paused = true;
    _time.pause();
    _timeScaled.pause();
}

void GameplayManager::resume() {
    _paused = false;
    _time.resume();
    _timeScaled.resume();
}

// ==== The per-step update ========================================================================================

void GameplayManager::update(double dt, bool lastStep) {
    if (_paused) return;
    // start() sets this count for the first run. The skipped steps never reach the clocks, so
    // their time is dropped and not caught up later.
    if (_runCount == 1 && _skipNextNUpdates > 0) {
        --_skipNextNUpdates;
        return;
    }
    _time.update(dt);
    _timeScaled.update(dt);
    LevelManager& level = LevelManager::instance();
    level.update();
    // The course's speed enters the scaled clock as one named scale. Motion and the tweens on that
    // clock quicken with the level, while those on _time, such as the opening walk and the delay
    // after a splash, keep their pace.
    _timeScaled.setScale(Constants::LEVELING_TIME_SCALE_ID, level.speedMultiplier());
    adjustCamera();
    // Tweens go before motion, and their callbacks may change the play state. When the mount
    // arrives in this call, for instance, the tests below already see the flying state and the
    // same step flies.
    _animationsScheduler.advanceTime(_time.deltaTime());
    _scaledAnimationsScheduler.advanceTime(_timeScaled.deltaTime());
    _background->update(_timeScaled.deltaTime(), _camera.targetX());
    PowerUpManager::instance().update();
    // In these states a tween moves the avatar, and stepwise motion would fight with it. The glide
    // from a flight to a run section is not in the mask, but processMotion() has no branch for it
    // and makes just its check for a lost run.
    if (!isIn(_playState, STATE_STARTING | STATE_MOVING_TRANSITION_SWING_FLY | STATE_MOVING_TRANSITION_FLY_SWING))
        processMotion(_timeScaled.deltaTime());
    if (_playState == STATE_GRABBING && _currentRope) {
        // The test for hunting lets an ambush begin once: setHunting() raises that flag below, so
        // the following steps of the same swing don't put the machine back at its starting place.
        if (_currentRope->currentAngle() > 0 && _currentRope->angularDifferential() < 0 && !_chasers.hunting()) {
            _actionContainer.addChild(&_chasers);
            _chasers.setPosition(_playerAvatar.x() - AMBUSH_BEHIND, _playerAvatar.y() + AMBUSH_BELOW);
            // Adding a child again moves it to the front, so the avatar stays in front of the
            // machine that was just added over it.
            _actionContainer.addChild(&_playerAvatar);
            _chasers.setEnabled(true);
            _chasers.setHunting(true, true);
        } else if (Tutorial::instance().enabled() &&
                   _currentRope->currentAngle() <= -0.5 * _currentRope->startAngle()) {
            Tutorial::instance().goTo(TUTORIAL_STEP_RELEASE);
        }
    } else if (_playState == STATE_JUMPING) {
        grab();
    }
    if (!isIn(_playState, STATE_STARTING | STATE_DIED)) GameStatsManager::instance().addTime(_time.deltaTime());
    _tokenEffects.processGoldfish(_time.deltaTime(), _playerAvatar.x());
    if (lastStep) {
        GameStatsManager::instance().update();
        FeedbackSystem::instance().update();
    }
}

// ==== Play state =================================================================================================

void GameplayManager::setPlayState(int state) {
    _playState = state;
    moveCameraForState(state);
    if (state == STATE_GRABBING) {
        zoomCameraTo(SWINGING_CAMERA_SCALE_ADJUSTMENT);
    } else if (isIn(state, STATE_RUNNING | STATE_RUNNING_CHASED)) {
        zoomCameraTo(RUNNING_CAMERA_SCALE_ADJUSTMENT);
    }
    bringChasers(state);
}

// The play state's share of the camera's zoom, reached over the state's settling time.
void GameplayManager::zoomCameraTo(double scaleB) {
    // The zoom belongs to the rig, which is no display object, so the tween has no target and
    // works through the getter and setter. It starts from the zoom of the moment, so a change of
    // state halfway through an earlier zoom doesn't make the view jump.
    _cameraScaleBTween.reset(nullptr, STATE_TWEEN_DURATION);
    _cameraScaleBTween.animate(&_rig, &CameraRig::cameraScaleB, &CameraRig::setCameraScaleB, scaleB);
    _animationsScheduler.add(&_cameraScaleBTween);
}

// The offsets that place the player on the screen in each kind of play, the camera's height and the backdrop's.
void GameplayManager::moveCameraForState(int state) {
    // States without a branch below, such as the missed grab or death, return the offsets to these
    // defaults and leave the camera's height and the backdrop alone.
    double offsetX = _rig.cb();
    double offsetY = _rig.cc();
    // The height is given for a fit scale of 1 and grows with the fit: at a scale factor of 2 the
    // backdrop moves to -80.
    const double backgroundRunningY = BACKGROUND_Y_RUNNING * _rig.scaleFactor();
    if (isIn(state, STATE_RUNNING | STATE_RUNNING_CHASED)) {
        if (state == STATE_RUNNING_CHASED) offsetX = _rig.cb2();
        moveCameraTargetYTo(CAMERA_TARGET_Y_RUNNING, STATE_TWEEN_DURATION, &Transitions::easeOut);
        moveBackgroundY(backgroundRunningY, STATE_TWEEN_DURATION, &Transitions::easeOut);
    } else if (isIn(state, STATE_FLYING | STATE_FLYING_CHASED)) {
        offsetX = state == STATE_FLYING ? _rig.cb3() : _rig.cb2();
        offsetY = _rig.cc3();
        moveBackgroundY(0, STATE_TWEEN_DURATION, &Transitions::easeOut);
    } else if (isIn(state, STATE_GRABBING | STATE_JUMPING)) {
        moveCameraTargetYTo(CAMERA_TARGET_Y_SWINGING, SWINGING_CAMERA_Y_DURATION, &Transitions::easeOut);
        moveBackgroundY(0, STATE_TWEEN_DURATION, &Transitions::easeOut);
    }
    _cameraOffsetsTween.reset(nullptr, STATE_TWEEN_DURATION, &Transitions::easeOut);
    _cameraOffsetsTween.animate(&_rig, &CameraRig::cameraOffsetX, &CameraRig::setCameraOffsetX, offsetX);
    _cameraOffsetsTween.animate(&_rig, &CameraRig::cameraOffsetY, &CameraRig::setCameraOffsetY, offsetY);
    _scaledAnimationsScheduler.add(&_cameraOffsetsTween);
}

// Chased play brings the flying machine in behind the player; other play sends it off, to be cleaned up later.
void GameplayManager::bringChasers(int state) {
    const bool chased = isIn(state, STATE_RUNNING_CHASED | STATE_FLYING_CHASED);
    // Passing from a chased run to a chased flight finds the machine enabled and leaves it where
    // it is, with its shooting cycle unbroken.
    if (chased && !_chasers.enabled()) {
        _actionContainer.addChild(&_chasers);
        _chasers.setEnabled(true);
        _chasers.setHunting(true, false, CHASERS_HUNT_DELAY);
        // Callers change the state before they call advanceSection(), so the target here is the
        // section being entered.
        const double sectionBottom =
            _targetSection ? _targetSection->position().y + _targetSection->height() : MAXIMUM_SECTION_HEIGHT;
        // With the section's bottom at 700 the machine appears at y = 100 and, in a chased run,
        // sinks to 550 within two seconds.
        _chasers.setPosition(_camera.targetX() - _rig.cb() - CHASERS_ENTRY_BEHIND,
                             sectionBottom - CHASERS_ENTRY_BEHIND);
        const double y = state == STATE_RUNNING_CHASED
                             ? sectionBottom - CHASERS_RUNNING_HEIGHT
                             : (_targetSection ? _targetSection->position().y : 0) + _playerAvatar.y();
        _chasersTweenB.reset(&_chasers, STATE_TWEEN_DURATION, &Transitions::easeOut);
        _chasersTweenB.animate(&DisplayObject::y, &DisplayObject::setY, y);
        _scaledAnimationsScheduler.add(&_chasersTweenA);
        _scaledAnimationsScheduler.add(&_chasersTweenB);
    } else if (!chased && _chasers.enabled() && state != STATE_DIED) {
        // Hunting has to end here, because setPlayerPosition() aims _chasersTweenA anew in each
        // step while the machine hunts, and that would overwrite the tween set up below. Death is
        // left out of this branch, so a machine that has caught the player stays in view.
        _chasers.setEnabled(false);
        _chasers.setHunting(false);
        // This tween animates nothing and serves as a timer: its start, 3 seconds from now on the
        // scaled clock, takes the machine off the stage.
        _chasersTweenA.reset(&_chasers, CHASERS_LEAVE_DURATION);
        _chasersTweenA.setDelay(CHASERS_LEAVE_DELAY);
        _chasersTweenA.setOnStart([this] { cleanCaptureSequence(); });
        _scaledAnimationsScheduler.add(&_chasersTweenA);
    }
}

// ==== Camera =====================================================================================================

void GameplayManager::adjustCamera() {
    _rig.adjust(_camera, LevelManager::instance().zoomMultiplier(),
                isIn(_playState, STATE_RUNNING | STATE_RUNNING_CHASED));
}

void GameplayManager::moveCameraTargetTo(double x, double y, double duration, platform::scene::Transition transition,
                                         std::function<void()> onComplete) {
    // The callback goes with the horizontal move alone, so it runs once. The two axes have
    // separate tweens, which lets followPlayer() retarget x without disturbing a slower change of
    // height.
    moveCameraTargetXTo(x, duration, transition, std::move(onComplete));
    moveCameraTargetYTo(y, duration, transition);
}

void GameplayManager::moveCameraTargetXTo(double x, double duration, platform::scene::Transition transition,
                                          std::function<void()> onComplete) {
    // The earlier move is taken off before the tween is set up again. followPlayer() does this in
    // each step with 0.1 s to go, so the camera trails a goal that keeps moving.
    _scaledAnimationsScheduler.remove(&_cameraTargetXTween);
    _cameraTargetXTween.reset(nullptr, positive(duration), transition);
    _cameraTargetXTween.animate(&_camera, &Camera::targetX, &Camera::setTargetX, x);
    if (onComplete) _cameraTargetXTween.setOnComplete(std::move(onComplete));
    _scaledAnimationsScheduler.add(&_cameraTargetXTween);
}

void GameplayManager::moveCameraTargetYTo(double y, double duration, platform::scene::Transition transition) {
    _scaledAnimationsScheduler.remove(&_cameraTargetYTween);
    _cameraTargetYTween.reset(nullptr, positive(duration), transition);
    _cameraTargetYTween.animate(&_camera, &Camera::targetY, &Camera::setTargetY, y);
    _scaledAnimationsScheduler.add(&_cameraTargetYTween);
}

void GameplayManager::moveBackgroundY(double y, double duration, platform::scene::Transition transition) {
    _scaledAnimationsScheduler.remove(&_backgroundYTween);
    _backgroundYTween.reset(_background.get(), positive(duration), transition);
    _backgroundYTween.animate(&DisplayObject::y, &DisplayObject::setY, y);
    _scaledAnimationsScheduler.add(&_backgroundYTween);
}

void GameplayManager::distributeLayers() {
    // Places are handed out from the top down. An object not yet placed lies at or below top, so
    // moving it up shifts only others that are not yet placed. With ten children, the machine
    // takes 9, two front layers of the mount take 8 and 7, the avatar 6, and the back layers
    // follow.
    int top = _actionContainer.numChildren() - 1;
    const auto place = [this, &top](DisplayObject* object) {
        if (!object || object->parent() != &_actionContainer) return;
        _actionContainer.setChildIndex(object, top--);
    };
    if (_chasers.enabled()) place(&_chasers);
    if (_mount && _mount->visible()) {
        for (auto layer = _mount->front().rbegin(); layer != _mount->front().rend(); ++layer)
            place(layer->graphic.get());
        place(&_playerAvatar);
        for (auto layer = _mount->back().rbegin(); layer != _mount->back().rend(); ++layer) place(layer->graphic.get());
    } else {
        place(&_playerAvatar);
    }
}

// ==== Motion =====================================================================================================

void GameplayManager::processMotion(double dt) {
    if (isIn(_playState, STATE_FLYING | STATE_FLYING_CHASED)) {
        fly(dt);
    } else if (isIn(_playState, STATE_RUNNING | STATE_RUNNING_CHASED)) {
        run(dt);
    } else if (_playState == STATE_GRABBING) {
        holdRope();
    } else if (isIn(_playState, STATE_JUMPING | STATE_MOVING_TRANSITION_SWING_RUN)) {
        followArc(dt);
    } else if (_playState == STATE_DIED) {
        fall(dt);
    }
    // A dead player is meant to sink this far. Anyone else down here has no ground left to land
    // on, so the run is ended instead of falling on without end.
    if (_playState != STATE_DIED && _playerAvatar.y() > LOST_BELOW_Y) endLostRun(Constants::FLURRY_EVENT_INCIDENT_A);
}

// On the mount: steered by the tilt (or the touch's height), pushed back into the band when it leaves it.
void GameplayManager::fly(double dt) {
    // Touch events only store the finger's height, so the tilt is worked out here in each step,
    // and a finger that rests keeps steering.
    if (!_accelerometerControl) steerByTouch();
    const double y = _playerAvatar.y();
    double& vy = _playerVelocity.y;
    const bool above = y < FLIGHT_UPPER_LIMIT;
    const bool below = y > FLIGHT_LOWER_LIMIT;
    if ((above && vy < 0) || (below && vy > 0)) {
        // This brakes the way out and stops at zero, without throwing the player back: at vy =
        // -100 above the band, with 20 gained in the step, the speed becomes -80, and after five
        // such steps it is 0.
        vy = above ? std::min(0.0, vy + FLIGHT_OUT_LIMITS_ACCELERATION * dt)
                   : std::max(0.0, vy - FLIGHT_OUT_LIMITS_ACCELERATION * dt);
        _flightLimitIndicator.blink(above, _animationsScheduler);
    } else {
        // Once the player has stopped outside the band, a tilt that still points outwards gives no
        // speed, while a tilt inwards steers in full. Without this the player would creep further
        // out after each braking.
        const bool pushingOut = (above && _inclination == -1) || (below && _inclination == 1);
        vy = std::clamp(_inclinationFactor * REFERENCE_FLIGHT_VELOCITY_Y * LevelManager::instance().speedMultiplier() *
                            (pushingOut ? 0 : 1),
                        -MAX_VELOCITY_Y, MAX_VELOCITY_Y);
    }
    setPlayerPosition(_playerAvatar.x() + _playerVelocity.x * dt, y + vy * dt);
    if (_mount) {
        _mount->setX(_playerAvatar.x());
        _mount->setY(_playerAvatar.y());
    }
}

// Without an accelerometer the touch's height on the screen is the tilt: above the middle climbs, below dives.
void GameplayManager::steerByTouch() {
    const double half = _rig.halfStageHeight();
    // With a half height of 320, a touch at 160 gives -0.5: half the climbing speed, since y grows
    // downwards, and a turn of -7.5 degrees before the limit. A touch at the middle gives 0, which
    // is level flight.
    _inclinationFactor = (_flyGuideY - half) / half;
    _inclination = _inclinationFactor < 0 ? -1 : (_inclinationFactor > 0 ? 1 : 0);
    const double r =
        std::clamp(_inclinationFactor * PI / 12, -AVATAR_FLIGHT_ROTATION_LIMIT, AVATAR_FLIGHT_ROTATION_LIMIT);
    if (_mount) turnMountTo(r, AVATAR_TURN_DURATION);
    rotateAvatarTo(r, AVATAR_TURN_DURATION);
}

void GameplayManager::rotateAvatarTo(double rotation, double duration) {
    // glideTo() uses the same tween and lets it carry the height in a level glide. Setting it up
    // again drops whatever it still carried, so a new turn must not start in the middle of such a
    // glide.
    _playerTweenB.reset(&_playerAvatar, duration, &Transitions::easeOut);
    _playerTweenB.animate(&DisplayObject::rotation, &DisplayObject::setRotation, rotation);
    _scaledAnimationsScheduler.add(&_playerTweenB);
}

void GameplayManager::turnMountTo(double rotation, double duration) {
    _mountTweenB.reset(nullptr, duration, &Transitions::easeOut);
    _mountTweenB.animate(_mount, &Mount::rotation, &Mount::setRotation, rotation);
    _scaledAnimationsScheduler.add(&_mountTweenB);
}

// On the ground: gravity, and the ground's height under the next position catches the fall.
void GameplayManager::run(double dt) {
    double& vy = _playerVelocity.y;
    vy = std::min(vy + Y_ACCELERATION_x05 * dt, MAX_VELOCITY_Y);
    const double nx = _playerAvatar.x() + _playerVelocity.x * dt;
    double ny = _playerAvatar.y() + vy * dt;
    _groundPoint = Point{nx, ny};
    // NaN stands for no ground at all, since any real number could be a height. It needs isnan()
    // to be recognised, because NaN compares unequal even to itself.
    const double ground = groundHeightAt(nx, std::nan(""));
    if (std::isnan(ground)) {
        // The extra unit makes the landing test below succeed. The player is then set to
        // _groundPoint.y, the height before the unit was added, and counts as standing.
        ny += 1;   // left of every ground point: the player keeps its own height
    } else {
        _groundPoint.y = ground;
    }
    // In a step of no duration a player who has just jumped is still at the ground's height.
    // Without the check on dt this would count as a landing and cancel the jump.
    if (dt != 0 && ny >= _groundPoint.y) {
        ny = _groundPoint.y;
        vy = 0;
        _steppingGround = true;
        // run() lands the player anew in each step on the ground, so the clip is set only when
        // another is showing; otherwise it would start over every time.
        if (!showingAvatarClip("PLAYER_RUN")) showAvatarClip("PLAYER_RUN");
    }
    setPlayerPosition(nx, ny);
}

// The height of the current section's ground at x, or the fallback left of its first point.
double GameplayManager::groundHeightAt(double x, double fallback) const {
    if (!_currentSection) return fallback;
    const std::vector<Point>& ground = _currentSection->ground();
    const Point& origin = _currentSection->position();
    // The scan runs from the right and needs points in ascending x. It stops at the last point not
    // beyond x and interpolates to the next: between (0, 400) and (100, 500), x = 25 gives 425.
    // Right of the last point the ground continues level.
    for (std::size_t i = ground.size(); i-- > 0;) {
        const Point p{ground[i].x + origin.x, ground[i].y + origin.y};
        if (x < p.x) continue;
        if (i + 1 == ground.size()) return p.y;
        const Point q{ground[i + 1].x + origin.x, ground[i + 1].y + origin.y};
        if (q.x == p.x) return p.y;
        return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
    }
    return fallback;
}

void GameplayManager::fall(double dt) {
    _playerVelocity.y = std::min(_playerVelocity.y + Y_ACCELERATION_x05 * dt, MAX_VELOCITY_Y);
    // There is no ground test here, so a dead player passes through the course until
    // checkFallIntoWater() notices the water line.
    setPlayerPosition(_playerAvatar.x() + _playerVelocity.x * dt, _playerAvatar.y() + _playerVelocity.y * dt);
}

// The one way the player moves: the hit box follows, the section's end and death zones are checked, the position
// is announced every 40 units ahead, and the camera, the chasers and the splash follow.
void GameplayManager::setPlayerPosition(double x, double y) {
    _lastPlayerX = _playerAvatar.x();
    _lastPlayerY = _playerAvatar.y();
    const double dx = x - _lastPlayerX;
    const double dy = y - _lastPlayerY;
    _playerAvatar.setPosition(x, y);
    _tokenEffects.placePowerUpEffects(x, y);
    // The hit box is shifted by the same step and not computed anew. Code that moves the avatar
    // directly, as the tweens do, leaves the box behind and needs updatePlayerAvatarBounds()
    // afterwards.
    _playerAvatarBounds.x += dx;
    _playerAvatarBounds.y += dy;
    _accumDx += dx;
    // This may change the state, shift the sections or set the player onto a landing point. The
    // lines below therefore read the avatar's position again and don't use x and y.
    processState();
    if (_playState != STATE_DIED && _accumDx >= DISPATCH_POSITION_CHANGED_THRESHOLD_X) {
        // The sum restarts from zero and the surplus is dropped: at 6 units a step the position is
        // announced in every seventh step, at 42.
        _accumDx = 0;
        dispatchPlayerPositionChanged();
    }
    if (!isIn(_playState,
              STATE_NULL | STATE_DIED | STATE_MOVING_TRANSITION_FLY_SWING | STATE_MOVING_TRANSITION_FLY_RUN))
        followPlayer();
    placeFlightLimitIndicator();
    if (_chasers.enabled() && _chasers.hunting()) {
        // The goal is set anew in each step with two seconds to reach it, so the machine lags
        // behind and draws level smoothly. Its height follows only in a chased flight; in a chased
        // run it keeps the height given by bringChasers().
        _chasersTweenA.reset(&_chasers, CHASERS_FOLLOW_X_DURATION, &Transitions::easeOut);
        _chasersTweenA.animate(&DisplayObject::x, &DisplayObject::setX,
                               _playerAvatar.x() - CAPTURE_SEQUENCE_RUN_FLY_CHASERS_DISTANCE);
        _scaledAnimationsScheduler.add(&_chasersTweenA);
        if (_playState == STATE_FLYING_CHASED && dy != 0) {
            _chasersTweenB.reset(&_chasers, CHASERS_FOLLOW_Y_DURATION, &Transitions::easeOut);
            _chasersTweenB.animate(&DisplayObject::y, &DisplayObject::setY, _playerAvatar.y());
            _scaledAnimationsScheduler.add(&_chasersTweenB);
        }
    }
    checkFallIntoWater();
}

void GameplayManager::followPlayer() {
    const double x = _playerAvatar.x() + _rig.cameraOffsetX();
    if (isMounted()) {
        // In flight the camera's height runs through its whole span in proportion to the player's:
        // halfway down the section gives q = 0.5 and the middle of the span. Positions above or
        // below the section are held at the ends.
        const double q = std::clamp(_playerAvatar.y() / MAXIMUM_SECTION_HEIGHT, 0.0, 1.0);
        const double y = _rig.clampY(_rig.cameraMinY() + q * _rig.spanCameraY());
        moveCameraTargetXTo(x, CAMERA_FOLLOW_X_DURATION);
        moveCameraTargetYTo(y, CAMERA_FOLLOW_Y_DURATION);
    } else {
        moveCameraTargetXTo(x, CAMERA_FOLLOW_X_DURATION);
    }
}

void GameplayManager::placeFlightLimitIndicator() {
    if (!_flightLimitIndicator.visible()) return;
    // The band's vertical scale doubles as the side it belongs to: -1 puts it above the camera's
    // centre and 1 below it.
    _flightLimitIndicator.setPosition(_camera.targetX(),
                                      _camera.targetY() + _flightLimitIndicator.scaleY() * _rig.ce());
}

// Below the water line while dead or held: one splash per run, and the run ends a moment later.
void GameplayManager::checkFallIntoWater() {
    // Ripples that are already scheduled mean that the splash has happened. Without that test each
    // further step under water would restart the effects and set the timer for the run's end back
    // to its full delay.
    if (_playerAvatar.y() <= MAXIMUM_SECTION_HEIGHT || !isIn(_playState, STATE_NULL | STATE_DIED) ||
        _animationsScheduler.contains(_fallRipples.get()))
        return;
    _actionContainer.addChild(_fallSplashes.get());
    _fallSplashes->setPosition(_playerAvatar.x(), MAXIMUM_SECTION_HEIGHT + FALL_SPLASH_BELOW_WATER);
    _levelBackgroundContainer.addChildAt(_fallRipples.get(), 0);
    _fallRipples->setPosition(_playerAvatar.x(), MAXIMUM_SECTION_HEIGHT);
    _animationsScheduler.add(_fallSplashes.get());
    _animationsScheduler.add(_fallRipples.get());
    _fallSplashes->startEffect();
    _fallRipples->startEffect();
    playSound(_waterSplashSound);
    _dieTween.reset(nullptr, DIE_DELAY);
    _dieTween.setOnComplete([this] { onCompleteDie(); });
    _animationsScheduler.add(&_dieTween);
}

void GameplayManager::processState() {
    const int targetType = typeOf(_targetSection, -1);
    if (isIn(_playState, STATE_FLYING | STATE_FLYING_CHASED)) {
        processFlightEnd(targetType);
    } else if (isIn(_playState, STATE_RUNNING | STATE_RUNNING_CHASED)) {
        processRunning(targetType);
    } else if (isIn(_playState, STATE_JUMPING | STATE_MOVING_TRANSITION_SWING_RUN | STATE_MOVING_TRANSITION_FLY_RUN)) {
        processLanding(targetType);
    }
}

void GameplayManager::processFlightEnd(int targetType) {
    if (!_currentSection || _playerAvatar.x() < _currentSection->position().x + _currentSection->width()) return;
    if (targetType == Constants::SECTION_TYPE_SWING) {
        // The glide that follows moves the avatar by tween and ends in jump(). Leaving the flying
        // state stops fly() and also keeps this end-of-flight branch from starting the glide a
        // second time.
        setPlayState(STATE_MOVING_TRANSITION_FLY_SWING);
        lockControls(true);
        moveToFlySwingJumpPosition();
    } else if (isRunType(targetType)) {
        setPlayState(STATE_MOVING_TRANSITION_FLY_RUN);
        lockControls(true);
        // Ground points are stored relative to their section, so its position is added to give the
        // world coordinates that processLanding() compares with.
        const Point& landing = _targetSection->ground()[GROUND_START_INDEX];
        _meetPoint = Point{landing.x + _targetSection->position().x, landing.y + _targetSection->position().y};
        moveToFlyRunPosition();
    } else {
        setPlayState(targetType == Constants::SECTION_TYPE_FLY ? STATE_FLYING : STATE_FLYING_CHASED);
        advanceSection();
    }
}

void GameplayManager::processRunning(int targetType) {
    if (checkHitDeathZone()) {
        // A boosted player or one with a second chance runs through the zone, and the second
        // chance is not used up by it. The function returns all the same, so no section change or
        // leap takes place while the box still overlaps the zone.
        if (!_boostEnabled && !_secondChanceEnabled) hitDeathZone();
        return;
    }
    if (!_currentSection) return;
    const double x0 = _currentSection->position().x;
    const double px = _playerAvatar.x();
    if (px > x0 + _currentSection->width()) {
        if (!isRunType(targetType)) return;
        setPlayState(targetType == Constants::SECTION_TYPE_RUN ? STATE_RUNNING : STATE_RUNNING_CHASED);
        advanceSection();
        return;
    }
    const std::vector<Point>& ground = _currentSection->ground();
    // The size is tested first because the subtraction below is unsigned and would wrap around on
    // a shorter list. With 6 points and an offset of 2, the leap begins at the point with index 4.
    if (isRunType(targetType) || ground.size() < GROUND_END_INDEX_OFFSET) return;
    if (px < x0 + ground[ground.size() - GROUND_END_INDEX_OFFSET].x) return;
    // The leap off the last run section happens by itself, without a touch. The angle has to be
    // set before jump(), which replaces it in just a few states and otherwise launches with what
    // it finds.
    _jumpAngle = JUMP_FROM_GROUND_TO_ROPES_OR_MOUNT_ANGLE;
    jump();
    if (targetType == Constants::SECTION_TYPE_SWING)
        FeedbackSystem::instance().addMessage(STR_3, _distanceIconTexture, FeedbackSystem::DEFAULT_PRIORITY,
                                              MESSAGE_DURATION, HINT_TIME_TO_LIVE);
}

void GameplayManager::processLanding(int targetType) {
    if (isRunType(targetType)) {
        // Both coordinates have to be reached, so a player who is still above the landing point
        // flies on even when already past it. The overshoot is then taken back by setting the
        // avatar exactly onto the point.
        if (_playerAvatar.x() < _meetPoint.x || _playerAvatar.y() < _meetPoint.y) return;
        // Set directly, because setPlayerPosition() would enter processState() again from within
        // itself. showAvatarClip() below centres the hit box on the new place.
        _playerAvatar.setPosition(_meetPoint.x, _meetPoint.y);
        setPlayState(targetType == Constants::SECTION_TYPE_RUN ? STATE_RUNNING : STATE_RUNNING_CHASED);
        _steppingGround = true;
        _playerVelocity = Point{RUN_VELOCITY_X, 0};
        showAvatarClip("PLAYER_RUN");
        advanceSection();
        return;
    }
    const double px = _playerAvatar.x();
    // The hint appears on the way to the very first rope, in the same stretch where controlGrab()
    // accepts a press, so a player who follows it at once is in time.
    if (_playState == STATE_JUMPING && _targetRope && Tutorial::instance().enabled() && _targetSection->id() == 1 &&
        _targetRope->id() == 0 && px >= _meetPoint.x - MIN_PRESS_TO_GRAB_DISTANCE_BEFORE &&
        px <= _meetPoint.x + MIN_SNAP_TO_ROPE_DIST)
        Tutorial::instance().goTo(TUTORIAL_STEP_FIRST_ROPE);
}

bool GameplayManager::checkHitDeathZone() const {
    if (!_currentSection) return false;
    const std::vector<Rectangle>& zones = _currentSection->deathZones();
    const Point& origin = _currentSection->position();
    for (auto zone = zones.rbegin(); zone != zones.rend(); ++zone) {
        // Zones are relative to their section while the hit box is in world coordinates, so each
        // zone is moved before the two are intersected. The first overlap settles the answer.
        const Rectangle placed{zone->x + origin.x, zone->y + origin.y, zone->width, zone->height};
        if (!placed.intersection(_playerAvatarBounds).isEmpty()) return true;
    }
    return false;
}

void GameplayManager::dispatchPlayerPositionChanged() {
    _playerPositionChangedEventData.x = _playerAvatar.x();
    _playerPositionChangedEventData.y = _playerAvatar.y();
    // Called from setPlayerPosition(), dx and dy cover the last step and not the 40 units since
    // the last announcement. On a glide, which bypasses that method, they cover the way since the
    // previous call.
    _playerPositionChangedEventData.dx = _playerAvatar.x() - _lastPlayerX;
    _playerPositionChangedEventData.dy = _playerAvatar.y() - _lastPlayerY;
    // The event data is one member used again for each announcement, and the bounds point at the
    // live hit box, so what a listener reads here holds only until the player moves again.
    _playerPositionChangedEventData.bounds = &_playerAvatarBounds;
    _lastPlayerX = _playerAvatar.x();
    _lastPlayerY = _playerAvatar.y();
    dispatchEventWith(Constants::EVENT_PLAYER_POSITION_CHANGED, &_playerPositionChangedEventData);
    _tokenEffects.placePowerUpEffects(_playerAvatar.x(), _playerAvatar.y());
    placeFlightLimitIndicator();
}

// ==== Input ======================================================================================================

void GameplayManager::onTouch(Event& event) {
    event.stopPropagation();
    const auto* touchEvent = event.data<const platform::scene::TouchEvent>();
    const platform::scene::Touch* touch = touchEvent ? touchEvent->getTouch(_background.get()) : nullptr;
    if (_lockControls || !touch) return;
    switch (touch->phase()) {
    case platform::scene::TouchPhase::BEGAN: onTouchBegan(); break;
    case platform::scene::TouchPhase::ENDED:
        // Ending a touch matters while on the ropes and in the leap before the first section,
        // where it also withdraws an early press. In a leap from a run section or a flight,
        // lifting the finger doesn't withdraw the press, so a tap in time is enough there.
        if (!_currentSection || _currentSection->type() == Constants::SECTION_TYPE_SWING) controlUngrab();
        break;
    case platform::scene::TouchPhase::HOVER:
    case platform::scene::TouchPhase::MOVED:
        if (isMounted()) _flyGuideY = touch->globalY();
        break;
    default: break;
    }
}

void GameplayManager::onTouchBegan() {
    // While running on a run section a touch is a jump or nothing. It isn't passed on as a grab,
    // even when ropes come next.
    if (isIn(_playState, STATE_RUNNING | STATE_RUNNING_CHASED) && isRunType(typeOf(_currentSection, -1))) {
        if (canGroundJump()) groundJump();
    } else if (typeOf(_targetSection, -1) == Constants::SECTION_TYPE_SWING) {
        controlGrab();
    }
}

void GameplayManager::onAccelerometerUpdate(Event& event) {
    // The glide states are missing on purpose of their tweens: glideTo() turns the avatar and the
    // mount with the same ones that a sample would set up anew, and a sample in between would
    // break off the levelling.
    constexpr int TILTED_STATES = STATE_JUMPING | STATE_MOVING_TRANSITION_SWING_RUN | STATE_FLYING |
                                  STATE_FLYING_CHASED | STATE_RUNNING | STATE_RUNNING_CHASED;
    const auto* sample = event.data<const ostrane::Accelerometer::Sample>();
    if (!sample || !isIn(_playState, TILTED_STATES)) return;
    _inclinationFactor = -ACCELEROMETER_SCALE_FACTOR * sample->accelerationX;
    _inclination = _inclinationFactor < 0 ? -1 : (_inclinationFactor > 0 ? 1 : 0);
    // On the ground the angle stays 0, so the samples also turn the avatar upright again after a
    // landing. In the air or on the mount a factor of 1 gives PI / 12, or 15 degrees, before the
    // limit.
    double r = 0;
    const bool airborne = isIn(_playState, STATE_JUMPING | STATE_MOVING_TRANSITION_SWING_RUN) ||
                          (isIn(_playState, STATE_RUNNING | STATE_RUNNING_CHASED) && !_steppingGround);
    if (airborne || isMounted())
        r = std::clamp(_inclinationFactor * PI / 12, -AVATAR_JUMP_ROTATION_LIMIT, AVATAR_JUMP_ROTATION_LIMIT);
    if (isMounted() && _mount) turnMountTo(r, AVATAR_TURN_DURATION);
    rotateAvatarTo(r, AVATAR_TURN_DURATION);
}

bool GameplayManager::isInLastRunJumpRange(double distance) const {
    if (!_currentSection || _currentSection->ground().size() < GROUND_END_INDEX_OFFSET) return false;
    const std::vector<Point>& ground = _currentSection->ground();
    // True while more than the given distance remains before the point where the leap off the
    // section begins: with that point at 2000 and a distance of 300, it holds for every x below
    // 1700.
    return _playerAvatar.x() <
           _currentSection->position().x + ground[ground.size() - GROUND_END_INDEX_OFFSET].x - distance;
}

bool GameplayManager::canGroundJump() const {
    if (!_steppingGround) return false;
    // With more ground ahead a jump may start anywhere. Before ropes or a flight it is refused
    // close to the end, where the leap of processRunning() is about to start from the ground.
    return isRunType(typeOf(_targetSection, -1)) || isInLastRunJumpRange(LAST_RUN_JUMP_RANGE);
}

void GameplayManager::groundJump() {
    // The jump starts from the ground height that run() found last. The speed is negative because
    // y grows downwards, and clearing the flag refuses a second jump in the air until run() has
    // landed the player.
    _playerAvatar.setY(_groundPoint.y);
    _playerVelocity.y = -RUN_JUMP_VELOCITY_Y;
    showAvatarClip("PLAYER_JUMP", "PLAYER_LOOP_JUMP");
    _steppingGround = false;
    playSound(_jumpSound);
}

bool GameplayManager::canShoot() const {
    if (isIn(_playState, STATE_GRABBING | STATE_FLYING_CHASED)) return true;
    if (_playState != STATE_RUNNING_CHASED) return false;
    // The limit matches canGroundJump(), so in a chased run a shot is ruled out in the stretch
    // where the player could no longer jump.
    return typeOf(_targetSection, -1) == Constants::SECTION_TYPE_RUN_CHASED ||
           isInLastRunJumpRange(LAST_RUN_JUMP_RANGE);
}

void GameplayManager::advanceSection() {
    LevelManager& level = LevelManager::instance();
    // The course is extended before the next section is asked for, so that one exists ahead of the
    // player. If there is still none the run ends here, and a caller that goes on afterwards has
    // to look at _runEnded, as jump() does.
    level.build();
    _currentSection = _targetSection;
    _targetSection = level.getNextSection(_currentSection);
    if (!_targetSection) {
        endLostRun(Constants::FLURRY_EVENT_INCIDENT_B);
        return;
    }
    _targetRope = firstRope(_targetSection);
    // On arrival at a swing section its first rope, until now the target, becomes the one held.
    // holdRope() and the release read it from here, so a catch has to advance the section before
    // the next step.
    _currentRope = typeOf(_currentSection, -1) == Constants::SECTION_TYPE_SWING ? firstRope(_currentSection) : nullptr;
}

// A run the game has lost (below the world, or no section ahead): it ends at once, and the player keeps what the
// run collected, as after a death.
void GameplayManager::endLostRun(std::string_view incident) {
    if (_runEnded) return;
    // A player who died before has been announced already, so the event is left out. The order is
    // the same as after an ordinary death: died first, game ended second.
    if (!died()) dispatchEventWith(Constants::EVENT_PLAYER_DIED);
    endRun();
    AnalyticsExt::logEvent(incident);
}

// The end of the run is announced once, whichever way it comes.
void GameplayManager::endRun() {
    if (_runEnded) return;
    // Raised before the event goes out, so a listener that leads back here doesn't announce the
    // end twice.
    _runEnded = true;
    dispatchEventWith(Constants::EVENT_GAME_ENDED);
}

// ==== Grab and jump ==============================================================================================

// Solves the jump from where the player is: its speed, where it meets its target and, toward a rope, the rope's
// swing shifted so that the rope's end reaches the meet point at the moment the player does.
void GameplayManager::jump() {
    // followArc() measures the whole arc from this point, so it is fixed before anything below
    // changes the state or the sections.
    _playerJumpX = _playerAvatar.x();
    _playerJumpY = _playerAvatar.y();
    if (_playState == STATE_MISS_GRAB) {
        // The missed rope's section is passed over: it becomes the current one, and the jump is
        // solved toward the section after it.
        advanceSection();
        if (_runEnded) return;
    } else if (_playState == STATE_GRABBING && _currentRope) {
        // A release takes over the speed of the rope's end at this moment, from which
        // solveJumpToRope() works out the speed toward the next rope.
        _playerVelocity = _currentRope->getLinearVelocityAtGrabPoint();
    }
    // In the remaining cases the caller has set the angle: holdRope() on the ropes,
    // processRunning() at the end of the ground, and onOpeningWalkEnd() or leapInto() at the start
    // of a run.
    if (isIn(_playState, STATE_MISS_GRAB | STATE_MOVING_TRANSITION_FLY_RUN)) _jumpAngle = BASE_JUMP_ANGLE;
    if (!_targetSection) return;
    const int currentType = typeOf(_currentSection, Constants::SECTION_TYPE_SWING);
    const int targetType = _targetSection->type();
    if (isFlyType(targetType)) {
        solveJumpToFlight(currentType);
    } else if (targetType == Constants::SECTION_TYPE_SWING && _targetRope) {
        solveJumpToRope(currentType);
    } else if (isRunType(targetType)) {
        _playerVelocity.x = RUN_VELOCITY_X;
        const Point& landing = _targetSection->ground()[GROUND_START_INDEX];
        _meetPoint = Point{landing.x + _targetSection->position().x, landing.y + _targetSection->position().y};
    }
    // The lean is half the angle that the next rope has at this horizontal speed. With no rope
    // ahead the avatar straightens up.
    rotateAvatarTo(_targetRope ? _targetRope->getAngleAtVelocityX(_playerVelocity.x) / 2 : 0, JUMP_TURN_DURATION);
    // followArc() and processLanding() treat both states alike. STATE_JUMPING also moves the
    // camera to its height for the ropes and lets update() call grab(), which returns at once
    // without a target rope.
    if (isRunType(targetType))
        setPlayState(isFlyType(currentType) ? STATE_JUMPING : STATE_MOVING_TRANSITION_SWING_RUN);
    else
        setPlayState(STATE_JUMPING);
    showAvatarClip("PLAYER_JUMP", "PLAYER_LOOP_JUMP");
    playSound(_jumpSound);
}

// Toward a flight the mount comes to meet the player: level from a rope, 300 higher from the ground.
void GameplayManager::solveJumpToFlight(int currentType) {
    _playerVelocity.x = REFERENCE_FLIGHT_VELOCITY_X;
    if (isFlyType(currentType)) return;
    const bool fromRope = currentType == Constants::SECTION_TYPE_SWING;
    // Set before the mount enters, because mountEnter() derives its flying time from this point
    // and the speed above. From the ground at y = 500 the two meet at 200; from a rope at 500 they
    // meet at 500.
    _meetPoint = Point{_targetSection->position().x, _playerJumpY - (fromRope ? 0 : MOUNT_MEET_HEIGHT_FROM_RUN)};
    _jumpAngle = JUMP_FROM_GROUND_OR_ROPES_TO_MOUNT_ANGLE;
    if (fromRope)
        mountEnterSwingFly();
    else
        mountEnterRunFly();
    if (_mount) _mount->playEnterSound(MOUNT_SOUND_FADE, _scaledAnimationsScheduler);
}

void GameplayManager::solveJumpToRope(int currentType) {
    // The speed comes first because aiming depends on it. aimAtRope() writes the meet point into
    // _meetPoint and takes the scaled clock's time, the clock that followArc() moves the player
    // by.
    _playerVelocity.x =
        JumpSolver::speedTowardRope(*_targetRope, _playerVelocity.x, currentType == Constants::SECTION_TYPE_SWING);
    JumpSolver::aimAtRope(*_targetRope, _playerVelocity.x, _playerJumpX, _timeScaled.time(), _meetPoint);
}

// The parabola through the jump point and the meet point whose slope at the start is the launch angle.
void GameplayManager::followArc(double dt) {
    const double vx = _playerVelocity.x;
    const double u = _playerAvatar.x() + vx * dt - _playerJumpX;
    const double height = JumpSolver::arcHeight(u, {_playerJumpX, _playerJumpY}, _meetPoint, _jumpAngle, vx);
    // The arc gives positions, so the vertical speed is worked out backwards for the fall or
    // landing that may follow. From y = 500 to 494 in 0.02 s it is -300. A step of no duration
    // would divide by zero and keeps the old speed.
    if (dt != 0) _playerVelocity.y = (_playerJumpY - height - _playerAvatar.y()) / dt;
    setPlayerPosition(_playerJumpX + u, _playerJumpY - height);
}

// Hanging on: the launch angle a release would use grows as the rope swings forward, and the player moves with the
// rope's end once the grab's move onto it is over.
void GameplayManager::holdRope() {
    if (!_currentRope) return;
    _jumpAngle = JumpSolver::releaseAngle(*_currentRope, _grabAngle);
    // During the catch the tween owns the avatar's place and rotation. The release angle above is
    // still refreshed, so letting go that early already has a valid launch angle.
    if (_scaledAnimationsScheduler.contains(&_ropeAdjustmentTween)) return;
    const double a = _currentRope->currentAngle();
    _playerAvatar.setRotation(a);
    const Point stance = JumpSolver::stanceAt(_currentRope->grabPoint(), a);
    setPlayerPosition(stance.x, stance.y);
}

// In the air toward a rope: a press made in time catches it near the meet point; past the window it is missed.
void GameplayManager::grab() {
    if (!_targetRope) return;
    const double px = _playerAvatar.x();
    // With the meet point at 1000 and a snap distance of 30, a press counts from 970 to 1030, and
    // beyond that the rope is missed. A boost lifts the upper end, so a boosted player isn't sent
    // into missGrab() however far past the rope.
    if (px >= _meetPoint.x - MIN_SNAP_TO_ROPE_DIST && (_boostEnabled || px <= _meetPoint.x + MIN_SNAP_TO_ROPE_DIST)) {
        if (_pressedGrabTimely) catchRope();
    } else if (px > _meetPoint.x + MIN_SNAP_TO_ROPE_DIST) {
        missGrab();
    }
}

void GameplayManager::catchRope() {
    const double a = _targetRope->currentAngle();
    // The rope keeps swinging while the avatar moves onto it. The tween therefore aims at the
    // angle the rope will have by then, for about as long as the rope needs to get there.
    const double a2 = a - GRAB_ROPE_TRANSITION_ANGLE_INTERVAL;
    const double duration = _targetRope->getTimeBetweenAngles(a, a2) * GRAB_ROPE_TRANSITION_DURATION_ADJUSTMENT_FACTOR;
    Point end;
    _targetRope->getGrabPointAtAngle(-a2, end);
    const Point stance = JumpSolver::stanceAt(end, a2);
    _ropeAdjustmentTween.reset(&_playerAvatar, positive(duration));
    _ropeAdjustmentTween.animate(&DisplayObject::rotation, &DisplayObject::setRotation, a2);
    _ropeAdjustmentTween.moveTo(stance.x, stance.y);
    // The move onto the rope carries the avatar without its hit box: centre the box again when it is over.
    _ropeAdjustmentTween.setOnComplete([this] { updatePlayerAvatarBounds(); });
    _scaledAnimationsScheduler.add(&_ropeAdjustmentTween);
    moveCameraTargetTo(end.x + _rig.cb(), end.y + _rig.cc(), GRAB_CAMERA_DURATION);
    setPlayState(STATE_GRABBING);
    _grabAngle = a;
    showAvatarClip("PLAYER_GRAB", "PLAYER_LOOP_GRAB");
    // This replaces _targetRope with the next section's, so everything that reads the caught rope
    // stands above it. The state is set earlier too, while the sections are still those of the
    // jump.
    advanceSection();
    playSound(_grabRopeSound);
}

void GameplayManager::controlGrab() {
    if (!_targetRope) return;
    const double px = _playerAvatar.x();
    // A press outside the window is ignored and not remembered, so a player who touches too early
    // has to touch again. One in time only raises the flag; grab() makes the catch in a later
    // step.
    if (px < _meetPoint.x - MIN_PRESS_TO_GRAB_DISTANCE_BEFORE || px > _meetPoint.x + MIN_SNAP_TO_ROPE_DIST) return;
    _pressedGrabTimely = true;
    if (Tutorial::instance().enabled()) Tutorial::instance().goTo(TUTORIAL_STEP_PRESSED);
}

void GameplayManager::controlUngrab() {
    _pressedGrabTimely = false;
    // When the rope's angle doesn't count for a release yet, the player stays on the rope, and the
    // end of the next touch tries again.
    if (_playState == STATE_GRABBING && _currentRope && JumpSolver::releaseCounts(*_currentRope)) jump();
    Tutorial& tutorial = Tutorial::instance();
    if (tutorial.enabled() && tutorial.isStepComplete(TUTORIAL_STEP_RELEASE)) tutorial.goTo(TUTORIAL_STEP_RELEASED);
}

bool GameplayManager::isJumpValid2() const {
    // With a start angle of 1.0 the answer turns true at -0.5, half the swing on the far side,
    // which is also where update() shows the tutorial's release step.
    if (_currentRope) return _currentRope->currentAngle() <= -_currentRope->startAngle() / 2;
    return isFlyType(typeOf(_targetSection, -1)) && _jumpAngle >= 0;
}

void GameplayManager::updatePlayerAvatarBounds() {
    // The size of the box is written first because the corner is derived from it: the avatar's
    // position is its centre, and the box reaches half its width and height to each side.
    _playerAvatar.updateBoundsDim(_playerAvatarBounds);
    _playerAvatarBounds.x = _playerAvatar.x() - _playerAvatarBounds.width / 2;
    _playerAvatarBounds.y = _playerAvatar.y() - _playerAvatarBounds.height / 2;
}

void GameplayManager::showAvatarClip(std::string_view id, std::string_view followUp) {
    _playerAvatar.setActiveClip(id, followUp);
    updatePlayerAvatarBounds();
}

bool GameplayManager::showingAvatarClip(std::string_view id) const {
    const std::optional<std::string>& shown = _playerAvatar.activeClipId();
    return shown && *shown == id;
}

// ==== Flight =====================================================================================================

void GameplayManager::mountEnterSwingFly() {
    mountEnter(_camera.targetX(), true);
}

void GameplayManager::mountEnterRunFly() {
    mountEnter(_camera.targetX() + MOUNT_RUN_ENTRY_AHEAD, false);
}

// The mount flies down from just above the view and reaches the meet point when the player does.
void GameplayManager::mountEnter(double startX, bool zoomOut) {
    if (!_mount) return;
    _mount->setVisible(true);
    _mount->setX(startX);
    // The mount starts fully out of sight above the view: with the camera at 300, a half height of
    // 320 and a mount 150 tall, it starts at -170.
    _mount->setY(_camera.targetY() - _camera.halfScreenHeightWorld() - _mount->height());
    // The player's horizontal speed is constant on the arc, so this is the time left until the
    // meet point: 900 units at 450 a second give 2 seconds. The speed has to be set before this is
    // called.
    const double duration = positive((_meetPoint.x - _playerAvatar.x()) / _playerVelocity.x);
    _mountTweenA.reset(nullptr, duration);
    _mountTweenA.animate(_mount, &Mount::x, &Mount::setX, _meetPoint.x);
    _mountTweenA.animate(_mount, &Mount::y, &Mount::setY, _meetPoint.y);
    _mountTweenA.setOnComplete([this] { onCompleteMountEnter(); });
    _scaledAnimationsScheduler.add(&_mountTweenA);
    // The mount's own animation runs on the unscaled clock, while its path runs on the scaled one
    // together with the player's arc.
    _animationsScheduler.add(_mount);
    if (zoomOut) zoomCameraTo(FLYING_CAMERA_SCALE_ADJUSTMENT);
    distributeLayers();
}

void GameplayManager::onCompleteMountEnter() {
    if (Tutorial::instance().enabled()) Tutorial::instance().goTo(TUTORIAL_STEP_TILT);
    setPlayState(typeOf(_targetSection, -1) == Constants::SECTION_TYPE_FLY ? STATE_FLYING : STATE_FLYING_CHASED);
    // The guide starts at the middle of the screen, so the flight begins level and not with the
    // height of an earlier touch. The arc's vertical speed is dropped for the same reason.
    if (!_accelerometerControl) _flyGuideY = _rig.halfStageHeight();
    _playerVelocity.y = 0;
    _flightLimitIndicator.hide(_animationsScheduler);
    showAvatarClip(_mount->mountAnimation(), _mount->mountLoopAnimation());
    advanceSection();
    dispatchEventWith(Constants::EVENT_PLAYER_MOUNTED);
}

// At the end of a flight before ropes: a level glide to 850 before the ropes, at the first rope's grab height.
void GameplayManager::moveToFlySwingJumpPosition() {
    FeedbackSystem::instance().addMessage(STR_3, _distanceIconTexture, FeedbackSystem::DEFAULT_PRIORITY,
                                          MESSAGE_DURATION, HINT_TIME_TO_LIVE);
    const double x = _targetSection->position().x - SECTION_TRANSITION_FLY_SWING_GAP_X * SECTION_TRANSITION_JUMP_FACTOR;
    // The glide ends level with the first rope's leftmost grab point; without a rope the player
    // keeps the present height.
    const double y = _targetRope ? _targetRope->leftmostGrabPoint().y : _playerAvatar.y();
    const double duration = positive((x - _playerAvatar.x()) / _playerVelocity.x);
    // Both durations are the same because in a level glide the turning tween also carries the
    // height, which has to be reached by the time the jump begins.
    glideTo(x, y, duration, duration, true);
    zoomCameraTo(SWINGING_CAMERA_SCALE_ADJUSTMENT);
}

// At the end of a flight before a run section: a glide to 850 before it and 300 above its landing point.
void GameplayManager::moveToFlyRunPosition() {
    const double x = _targetSection->position().x - SECTION_TRANSITION_FLY_RUN_GAP_X * SECTION_TRANSITION_JUMP_FACTOR;
    const double y = _targetSection->ground()[GROUND_START_INDEX].y - MOUNT_MEET_HEIGHT_FROM_RUN;
    const double duration = positive((x - _playerAvatar.x()) / _playerVelocity.x);
    // The turn to level takes a second at most and is never longer than the glide, so the jump
    // doesn't start from a tilted avatar.
    glideTo(x, y, duration, std::min(1.0, duration), false);
}

// The avatar and the mount glide together to (x, y), turning level; a level glide eases its height, the other
// moves straight. Every step of the glide announces the player's position.
void GameplayManager::glideTo(double x, double y, double duration, double rotationDuration, bool level) {
    _playerTweenA.reset(&_playerAvatar, duration);
    _playerTweenA.animate(&DisplayObject::x, &DisplayObject::setX, x);
    if (!level) _playerTweenA.animate(&DisplayObject::y, &DisplayObject::setY, y);
    _playerTweenA.setOnUpdate([this] { dispatchPlayerPositionChanged(); });
    _glideLevel = level;   // held here, so that the callback carries nothing but the run
    _playerTweenA.setOnComplete([this] {
        if (_glideLevel)
            onCompleteMoveToFlyJumpPosition();
        else
            onCompleteMoveToFlyRunPosition();
    });
    _playerTweenB.reset(&_playerAvatar, rotationDuration, &Transitions::easeOut);
    _playerTweenB.animate(&DisplayObject::rotation, &DisplayObject::setRotation, 0);
    if (level) _playerTweenB.animate(&DisplayObject::y, &DisplayObject::setY, y);
    _scaledAnimationsScheduler.add(&_playerTweenA);
    _scaledAnimationsScheduler.add(&_playerTweenB);
    if (_mount) {
        // fly() doesn't run during a glide, so nothing else keeps the mount under its rider. It
        // gets the same goals, durations and easing as the avatar, and a change to one pair of
        // tweens has to be made to the other.
        _mountTweenA.reset(nullptr, duration);
        _mountTweenA.animate(_mount, &Mount::x, &Mount::setX, x);
        if (!level) _mountTweenA.animate(_mount, &Mount::y, &Mount::setY, y);
        _mountTweenB.reset(nullptr, rotationDuration, &Transitions::easeOut);
        _mountTweenB.animate(_mount, &Mount::rotation, &Mount::setRotation, 0);
        if (level) _mountTweenB.animate(_mount, &Mount::y, &Mount::setY, y);
        _scaledAnimationsScheduler.add(&_mountTweenA);
        _scaledAnimationsScheduler.add(&_mountTweenB);
    }
    moveCameraTargetTo(x + _rig.cb(), y + _rig.cc(), duration);
}

void GameplayManager::onCompleteMoveToFlyJumpPosition() {
    jump();
    // A boost keeps the controls locked beyond the end of the glide.
    if (!_boostEnabled) lockControls(false);
    // Before ropes the mount leaves downwards: a section at y = 0 with a height of 640 and a half
    // view of 320 give 820. Before a run section it leaves upwards instead, to -500.
    if (_mount && _targetSection)
        mountLeave(_mount->x() + MOUNT_LEAVE_AHEAD, _targetSection->position().y + _targetSection->height() -
                                                        _camera.halfScreenHeightWorld() + MOUNT_LEAVE_AHEAD);
    dispatchEventWith(Constants::EVENT_PLAYER_UNMOUNTED);
}

void GameplayManager::onCompleteMoveToFlyRunPosition() {
    jump();
    if (!_boostEnabled) lockControls(false);
    if (_mount) mountLeave(_mount->x() + MOUNT_LEAVE_AHEAD, -MOUNT_LEAVE_AHEAD);
    dispatchEventWith(Constants::EVENT_PLAYER_UNMOUNTED);
}

void GameplayManager::mountLeave(double x, double y) {
    _mountTweenA.reset(nullptr, MOUNT_LEAVE_DURATION);
    _mountTweenA.animate(_mount, &Mount::x, &Mount::setX, x);
    _mountTweenA.animate(_mount, &Mount::y, &Mount::setY, y);
    _mountTweenA.setOnComplete([this] { onCompleteFlyingMountExit(); });
    _scaledAnimationsScheduler.add(&_mountTweenA);
    _mount->playExitSound(MOUNT_SOUND_FADE, _scaledAnimationsScheduler);
}

void GameplayManager::onCompleteFlyingMountExit() {
    // The mount is hidden but stays in the layer, so mountEnter() can bring the same one in at the
    // next flight. It comes off the scheduler, as an invisible mount needs no animation.
    _mount->setVisible(false);
    _mount->stopSounds(_scaledAnimationsScheduler);
    _animationsScheduler.remove(_mount);
}

// ==== Deaths and the end of a run ================================================================================

// Passed the target rope's window without holding on: the second chance jumps on, anything else is a fall.
void GameplayManager::missGrab() {
    // With a second chance the state stays at the missed grab. No motion belongs to it, so the
    // player hangs in place until jump() is called, which moves on by a section. Otherwise die()
    // replaces the state straight away.
    setPlayState(STATE_MISS_GRAB);
    if (_secondChanceEnabled) {
        FeedbackSystem::instance().addMessage(STR_5, nullptr, FeedbackSystem::MESSAGE_PRIORITY_NOW, MESSAGE_DURATION,
                                              RESCUE_MESSAGE_TIME_TO_LIVE);
        dispatchEventWith(Constants::EVENT_SECOND_CHANCE_ACTIVATED);
        fireSecondChanceUseEffect(SECOND_CHANCE_SAVED_FROM_FALL);
    } else {
        loseMessage(STR_6);
        die(false);
        showAvatarClip("PLAYER_FALL");
        playSound(_skarrowScreechSound);
    }
    dispatchEventWith(Constants::EVENT_PLAYER_FALLING);
}

void GameplayManager::hitDeathZone() {
    loseMessage(STR_10);
    // die() leaves this speed alone, and fall() carries on from it in the following steps, with
    // gravity added.
    _playerVelocity.y = HIT_HAZARD_SPEED_UPWARDS;
    die(false);
    showAvatarClip("PLAYER_FALL");
    _levelBackgroundContainer.addChildAt(_stepRipples.get(), 0);
    _stepRipples->setPosition(_playerAvatar.x(), _playerAvatar.y() + STEP_RIPPLES_BELOW);
    _stepRipples->startEffect();
    _animationsScheduler.add(_stepRipples.get());
    playSound(_waterRipplesSound);
    playSound(_skarrowScreechSound);
}

// A token met: a hazard may strike, a power-up and a coin leave their flash. Nothing happens to the dead.
void GameplayManager::onTokenCollision(Event& event) {
    ManagerTrace::heard(NAME, event);
    auto* token = event.data<Token>();
    if (!token || died()) return;
    if (token->targetType() == Constants::TOKEN_TYPE_HAZARD)
        meetHazard(*token);
    else if (token->targetType() == Constants::TOKEN_TYPE_POWER_UP)
        pickUpPowerUp(*token);
    else if (token->targetType() == Constants::TOKEN_TYPE_COIN)
        pickUpCoin(*token);
}

// A hazard within reach strikes unless the boost shields the player; the second chance takes the blow instead.
void GameplayManager::meetHazard(Token& hazard) {
    const double dx = hazard.x() - _playerAvatar.x();
    const double dy = hazard.y() - _playerAvatar.y();
    // The collision is narrowed to a circle, and comparing squares saves the root: at a reach of
    // 80, offsets of 60 and 60 give 7200 against 6400, a miss. A boosted player leaves the hazard
    // enabled, since the switch-off comes later.
    if (dx * dx + dy * dy > HIT_HAZARD_DISTANCE * HIT_HAZARD_DISTANCE || _boostEnabled) return;
    hazard.setEnabled(false);
    if (_secondChanceEnabled)
        useSecondChance();
    else
        hitHazard();
}

// A boost caught in flight levels the rider and the mount before it starts (PowerUpManager hears the pickup next).
void GameplayManager::pickUpPowerUp(const Token& powerUp) {
    if (powerUp.targetId() == Constants::POWER_UP_BOOST && isMounted()) {
        _playerVelocity.y = 0;
        if (_mount) turnMountTo(0, AVATAR_TURN_DURATION);
        rotateAvatarTo(0, AVATAR_TURN_DURATION);
    }
    _tokenEffects.createPowerUpEffect(powerUp);
}

// The coin's flash waits half a second at the level speed 1, less as the course speeds up; a parrot flies off.
void GameplayManager::pickUpCoin(const Token& coin) {
    _tokenEffects.createCoinEffect(coin, TokenEffects::COIN_EFFECT_DELAY / LevelManager::instance().speedMultiplier());
    if (coin.id() == Constants::TOKEN_COIN_PARROT) _tokenEffects.releaseParrot(coin);
}

void GameplayManager::hitHazard() {
    _playerVelocity.y = HIT_HAZARD_SPEED_UPWARDS;
    loseMessage(STR_10);
    die(false);
    playSound(_skarrowScreechSound);
    rotateAvatarTo(0, AVATAR_TURN_DURATION);
    showAvatarClip("PLAYER_FALL");
}

void GameplayManager::onCaptureRayHit(Event& event) {
    if (_secondChanceEnabled) {
        useSecondChance();
        // On a rope the rescue also ends the ambush and throws the player off toward the next
        // target, whatever the rope's angle, since jump() itself makes no test for a valid
        // release. In a chased run or flight the hunt goes on.
        if (_playState == STATE_GRABBING) {
            _chasers.setEnabled(false);
            _chasers.setHunting(false);
            jump();
        }
        return;
    }
    _chasers.setHunting(false);
    _chasers.laugh();
    loseMessage(STR_12);
    // The avatar changes to the unscaled clock, so the shock plays at its own pace however fast
    // the course is. reset() puts it back.
    _scaledAnimationsScheduler.remove(&_playerAvatar);
    _animationsScheduler.add(&_playerAvatar);
    showAvatarClip("PLAYER_CAPTURE_SHOCK");
    const auto* ray = event.data<platform::scene::MovieClip>();
    // The ray's height is relative to the machine, so the two are added to lift the player into
    // the ray. The move bypasses setPlayerPosition(), hence the new bounds.
    _playerAvatar.setY(_chasers.y() + (ray ? ray->y() : 0));
    updatePlayerAvatarBounds();
    _actionContainer.addChild(&_playerAvatar);
    if (isMounted() && _mount) {
        // The turning tween is stopped so that the caught player no longer follows the mount's
        // tilt, while the mount flies off alone, levelling within half a second.
        _scaledAnimationsScheduler.remove(&_playerTweenB);
        _mountTweenA.reset(nullptr, MOUNT_CAPTURE_DURATION);
        _mountTweenA.animate(_mount, &Mount::x, &Mount::setX, _mount->x() + MOUNT_CAPTURE_FLIGHT);
        _mountTweenA.animate(_mount, &Mount::y, &Mount::setY, _mount->y() - MOUNT_CAPTURE_FLIGHT);
        _mountTweenB.reset(nullptr, MOUNT_CAPTURE_TURN, &Transitions::easeOut);
        _mountTweenB.animate(_mount, &Mount::rotation, &Mount::setRotation, 0);
        _scaledAnimationsScheduler.add(&_mountTweenA);
        _scaledAnimationsScheduler.add(&_mountTweenB);
    }
    die(true);
}

void GameplayManager::onCaptureRayFinishedFiring(Event&) {
    // die(true) sets this state, so the end of a ray that missed, or one that the second chance
    // took, does nothing here.
    if (_playState == STATE_NULL) finishCaptureHit();
}

// The player dies: the bar and the effects go at once, the camera drifts on and down to the water. A capture holds
// the player in the ray instead, until the ray has finished.
void GameplayManager::die(bool captured) {
    HUDManager::instance().hideBottomBar(false);
    _tokenEffects.cleanPowerUpEffects();
    _tokenEffects.cleanAuras();
    // The scaled clock runs faster by the same multiplier, which cancels out: at 1.5 these are 3
    // scaled seconds, or 2 unscaled ones as long as no other scale applies.
    const double t = positive(2 * LevelManager::instance().speedMultiplier());
    // The lowest camera centre that doesn't show anything below the section: a height of 640 and a
    // half view of 320 give 320.
    const double bottomY =
        (_targetSection ? _targetSection->height() : MAXIMUM_SECTION_HEIGHT) - _camera.halfScreenHeightWorld();
    if (!captured) {
        // The camera covers half the way the player would have run in that time: at a speed of 400
        // for 2 seconds it drifts on by 400 and comes to rest.
        moveCameraTargetTo(_camera.targetX() + _playerVelocity.x * t * 0.5, bottomY, t, &Transitions::easeOut);
        setPlayState(STATE_DIED);
        dispatchEventWith(Constants::EVENT_PLAYER_DIED);
    } else {
        const double y = std::min(_camera.targetY() + CAPTURE_CAMERA_DROP, bottomY);
        // On a rope the camera settles midway between the machine and the player, at 300 for
        // places of 100 and 500. In a run or flight the camera, the player and the machine drift
        // on by the same distance, so the ray keeps its length.
        double x = _chasers.x() + (_playerAvatar.x() - _chasers.x()) * 0.5;
        if (_playState != STATE_GRABBING) {
            const double d = _playerVelocity.x * t * 0.5;
            x = _camera.targetX() + d;
            _playerTweenA.reset(&_playerAvatar, t, &Transitions::easeOut);
            _playerTweenA.animate(&DisplayObject::x, &DisplayObject::setX, _playerAvatar.x() + d);
            _chasersTweenA.reset(&_chasers, t, &Transitions::easeOut);
            _chasersTweenA.animate(&DisplayObject::x, &DisplayObject::setX, _chasers.x() + d);
            _scaledAnimationsScheduler.add(&_playerTweenA);
            _scaledAnimationsScheduler.add(&_chasersTweenA);
        }
        moveCameraTargetTo(x, y, t, &Transitions::easeOut);
        // Assigned directly, because setPlayState() would call bringChasers(), which sends the
        // machine off in this state while its ray still holds the player.
        _playState = STATE_NULL;
    }
    if (_mount && _mount->visible()) _mount->playExitSound(MOUNT_SOUND_FADE, _scaledAnimationsScheduler);
}

void GameplayManager::finishCaptureHit() {
    // The death that die(true) held back is completed here: the state that lets fall() move the
    // player, the event and the falling clip. Until now listeners have not been told of a death.
    setPlayState(STATE_DIED);
    dispatchEventWith(Constants::EVENT_PLAYER_DIED);
    showAvatarClip("PLAYER_FALL");
    _playerVelocity = Point{0, CAPTURE_FALL_VELOCITY_Y};
    playSound(_skarrowScreechSound);
}

// 1.5 s after the splash: the mount falls silent, the run mode may unlock, and the run ends.
void GameplayManager::onCompleteDie() {
    if (_mount && _mount->visible()) _mount->stopSounds(_scaledAnimationsScheduler);
    // Done before the run's end is announced, so listeners to that event already find the mode
    // unlocked.
    unlockRunModeByDistance();
    endRun();
}

void GameplayManager::unlockRunModeByDistance() {
    if (_gameModeRunUnlocked) return;
    StoreManager& store = StoreManager::instance();
    // Without a threshold in the store the mode can't be reached by distance.
    const std::optional<double> threshold = store.runModeUnlockDistance();
    if (!threshold || GameStatsManager::instance().totalDistance() < *threshold) return;
    store.activateRunMode();
    store.setShowGameModeRunUnlocked(true);
}

void GameplayManager::cleanCaptureSequence() {
    _chasers.removeFromParent();
    _chasers.setEnabled(false);
    _chasers.clean();
}

void GameplayManager::loseMessage(const std::string& text) {
    FeedbackSystem::instance().addMessage(text, _distanceIconTexture, FeedbackSystem::MESSAGE_PRIORITY_NOW,
                                          MESSAGE_DURATION);
}

// A strike taken by the second chance: it is used up, and the run goes on.
void GameplayManager::useSecondChance() {
    // _secondChanceEnabled is not cleared in this method; onPowerUpDisabled() does that when the
    // power-up reports that it is off.
    if (SecondChance* secondChance = this->secondChance()) secondChance->setEnabled(false);
    dispatchEventWith(Constants::EVENT_SECOND_CHANCE_ACTIVATED);
    fireSecondChanceUseEffect(SECOND_CHANCE_SAVED_FROM_HIT);
}

// The burst at the player with its saving sound: kind 0 after a fall, 1 after a hit.
void GameplayManager::fireSecondChanceUseEffect(int kind) {
    if (SecondChance* secondChance = this->secondChance())
        secondChance->fireSecondChanceUseEffect(kind, _effectsContainer, _playerAvatar.x(), _playerAvatar.y(),
                                                _scaledAnimationsScheduler);
}

void GameplayManager::cleanSecondChanceUseEffect() {
    if (SecondChance* secondChance = this->secondChance()) secondChance->cleanSecondChanceUseEffect(_effectsContainer);
}

SecondChance* GameplayManager::secondChance() {
    // The cast gives null when there is no such power-up or it is of another class, so the callers
    // test the result before using it.
    return dynamic_cast<SecondChance*>(PowerUpManager::instance().getPowerUp(Constants::POWER_UP_SECOND_CHANCE));
}

// ==== The start of a run =========================================================================================

void GameplayManager::start() {
    ManagerTrace::note(NAME, "start");
    ++_runCount;
    // Later runs set the count to 0 and begin with their first update.
    _skipNextNUpdates = _runCount == 1 ? FIRST_RUN_SKIPPED_UPDATES : 0;
    GameStatsManager& stats = GameStatsManager::instance();
    // Runs are counted when they begin, so one that is broken off counts as well.
    stats.setTotalRuns(stats.totalRuns() + 1);
    stats.addSessionRun();
    double distance = 0;
    double time = 0;
    int section = 1;
    useStartAheads(distance, time, section);
    HUDManager& hud = HUDManager::instance();
    hud.initStartDistance(distance);
    if (distance != 0) {
        stats.setRunDistance(distance);
        hud.setDistance(distance);
    }
    _time.setTime(time);
    LevelManager& level = LevelManager::instance();
    level.update();
    level.setupStart(section, distance == 0 ? OPENING_START_X : 0, 0);
    _currentSection = _targetSection = nullptr;
    level.build();
    if (distance == 0)
        playOpening();
    else
        startAhead();
    // The start places the avatar by setPosition(), which doesn't move the hit box. The backdrop
    // is then brought to the camera's place with a step of no duration.
    updatePlayerAvatarBounds();
    _background->update(0, _camera.targetX());
}

// Every kind of head start the player owns is used, one of each: their distances and times add up.
void GameplayManager::useStartAheads(double& distance, double& time, int& section) {
    for (auto kind = _startAheads.rbegin(); kind != _startAheads.rend(); ++kind) {
        if (kind->consumableQuantity <= 0) continue;
        distance += kind->distance;
        time += kind->time;
        // Distances and times are summed, but the latest section wins: owning 500 with section 2
        // and 1000 with section 3 starts the run at 1500 in section 3. One of each is used up.
        section = std::max(section, kind->section);
        --kind->consumableQuantity;
    }
}

void GameplayManager::playOpening() {
    // This state keeps stepwise motion out while the tween walks the avatar along the deck.
    // _currentSection is null until the first rope is caught.
    setPlayState(STATE_STARTING);
    LevelManager& level = LevelManager::instance();
    _targetSection = level.sections().empty() ? nullptr : level.getSection(0);
    _targetRope = firstRope(_targetSection);
    const double deckY = _opening->place(_actionContainer);
    _actionContainer.addChild(&_playerAvatar);
    _playerVelocity = Point{OPENING_SPEED_X, 0};
    showAvatarClip("PLAYER_RUN");
    // The position is the avatar's centre: for a deck at y = 500 it is set to 438, so that the
    // soles touch the planks.
    _playerAvatar.setPosition(OPENING_AVATAR_X, deckY - AVATAR_FEET_BELOW_CENTRE);
    _camera.setX(_rig.halfStageWidth());
    _camera.setY(_rig.halfStageHeight());
    _camera.setTargetX(_camera.halfScreenWidthWorld());   // the platform's left edge at the screen's left edge
    const double y = _rig.clampY(_playerAvatar.y() + _rig.cc());
    _camera.setTargetY(y);
    queueRecordMessage();
    _opening->run(_animationsScheduler, [this] { onOpeningChasersArrived(); });
    _playerTweenA.reset(&_playerAvatar, OPENING_WALK_DURATION);
    _playerTweenA.animate(&DisplayObject::x, &DisplayObject::setX, RunOpening::WALK_END_X);
    _playerTweenA.setOnUpdate([this] { dispatchPlayerPositionChanged(); });
    _playerTweenA.setOnComplete([this] { onOpeningWalkEnd(); });
    _animationsScheduler.add(&_playerTweenA);
    moveCameraTargetTo(RunOpening::WALK_END_X + _rig.cb(), y, OPENING_WALK_DURATION, &Transitions::easeIn);
    // The handle is kept so that the running sound can be stopped early, when the opening reports
    // that the chasers have arrived.
    _pierRunSound = playSound(_pierRunSoundId);
    PauseManager::instance().resume(*this);
}

// At the end of the deck the character leaps for the first rope.
void GameplayManager::onOpeningWalkEnd() {
    updatePlayerAvatarBounds();
    HUDManager::instance().showBottomBar();
    if (_targetRope) {
        const Point& grip = _targetRope->leftmostGrabPoint();
        // The angle comes from the grip's own coordinates plus 18 degrees: a grip at (1600, 400)
        // gives about 14 degrees, so the launch is at about 32.
        _jumpAngle = std::atan2(grip.y, grip.x) + PI / 10;
    }
    jump();
}

void GameplayManager::onOpeningChasersArrived() {
    if (_pierRunSound) cleanSound(_pierRunSound);
    _pierRunSound.reset();
}

// A head start: running on the first section's ground, frozen under the HUD's countdown. A first section without
// ground to run on is leapt into instead, as the opening leaps for its first rope.
void GameplayManager::startAhead() {
    LevelManager& level = LevelManager::instance();
    StageSection* first = level.getSection(0);
    _camera.setX(_rig.halfStageWidth());
    _camera.setY(_rig.halfStageHeight());
    // The size test protects the reading of the landing point in runOnto(), and a section that
    // fails it goes to leapInto(), which needs no ground.
    if (isRunType(first->type()) && first->ground().size() > GROUND_START_INDEX)
        runOnto(*first);
    else
        leapInto(*first);
    _scaledAnimationsScheduler.add(&_playerAvatar);
    HUDManager& hud = HUDManager::instance();
    hud.showBottomBar();
    hud.startCountdown(COUNTDOWN_BEATS);
}

void GameplayManager::runOnto(StageSection& first) {
    // The pair of sections is set by hand because there is no target yet that advanceSection()
    // could move up.
    _currentSection = &first;
    _targetSection = LevelManager::instance().getNextSection(&first);
    _targetRope = firstRope(_targetSection);
    const Point& landing = first.ground()[GROUND_START_INDEX];
    placeHeadStart(first.position().x + landing.x, first.position().y + landing.y);
    _steppingGround = false;
    // Plain running is chosen even for a chased section, so no machine comes in under the
    // countdown; processRunning() picks the state by type from the next section on.
    setPlayState(STATE_RUNNING);
    showAvatarClip("PLAYER_RUN");
}

void GameplayManager::leapInto(StageSection& first) {
    _targetSection = &first;
    _targetRope = firstRope(&first);
    // Placed first, because jump() takes its starting point and speed from the avatar as it finds
    // them. _currentSection stays null, so the leap is solved like one from a rope.
    placeHeadStart(first.position().x - HEAD_START_LEAP_RUN_UP, CAMERA_TARGET_Y_SWINGING);
    _jumpAngle = BASE_JUMP_ANGLE;
    jump();
}

// The player at (x, y) at the running speed, the camera at the running offsets, a little lower.
void GameplayManager::placeHeadStart(double x, double y) {
    _playerAvatar.setPosition(x, y);
    adjustCamera();
    // Offsets and camera are set outright and not by tween, so the view stands still at its place
    // when the countdown begins.
    _rig.setCameraOffsetX(_rig.cb());
    _rig.setCameraOffsetY(_rig.cc() - HEAD_START_CAMERA_DROP);
    _camera.setTargetX(x + _rig.cameraOffsetX());
    _camera.setTargetY(y + _rig.cameraOffsetY());
    setPlayerPosition(x, y);
    _playerVelocity = Point{RUN_VELOCITY_X, 0};
}

// Before the first jump, one of the player's records may be recalled, the distance or the gold.
void GameplayManager::queueRecordMessage() {
    const GameStatsManager& stats = GameStatsManager::instance();
    FeedbackSystem& feedback = FeedbackSystem::instance();
    // A large enough distance record is recalled about half the time. In the other half, or when
    // it is too small, the gold record gets its turn if it reaches the minimum; otherwise nothing
    // is said.
    if (stats.distanceRecord() >= RECORD_MESSAGE_MINIMUM && ostrane::UniformRandom::instance().getNumber() > 0.5) {
        feedback.addMessage(
            GameTexts::format("gameplay.t0015", Util::formatInt(static_cast<std::int64_t>(stats.distanceRecord()))),
            _distanceIconTexture, FeedbackSystem::DEFAULT_PRIORITY, MESSAGE_DURATION);
    } else if (stats.goldValueRecord() >= RECORD_MESSAGE_MINIMUM) {
        feedback.addMessage(GameTexts::format("gameplay.t0016", Util::formatInt(stats.goldValueRecord())), nullptr,
                            FeedbackSystem::DEFAULT_PRIORITY, MESSAGE_DURATION);
    }
}

// ==== Listeners ==================================================================================================

// A power-up's look goes to the effects layer at the player while it is on; the boost and the second chance also
// change what harms the player.
void GameplayManager::onPowerUpEnabled(Event& event) {
    ManagerTrace::heard(NAME, event);
    PowerUp* powerUp = event.data<PowerUp>();
    if (!powerUp) return;
    _tokenEffects.addPowerUpEffect(powerUp->effect());
    _tokenEffects.placePowerUpEffects(_playerAvatar.x(), _playerAvatar.y());
    if (powerUp->id() == Constants::POWER_UP_BOOST) _boostEnabled = true;
    if (powerUp->id() == Constants::POWER_UP_SECOND_CHANCE) _secondChanceEnabled = true;
}

void GameplayManager::onPowerUpDisabled(Event& event) {
    ManagerTrace::heard(NAME, event);
    PowerUp* powerUp = event.data<PowerUp>();
    if (!powerUp) return;
    _tokenEffects.removePowerUpEffect(powerUp->effect());
    if (powerUp->id() == Constants::POWER_UP_BOOST) _boostEnabled = false;
    if (powerUp->id() == Constants::POWER_UP_SECOND_CHANCE) _secondChanceEnabled = false;
}

// Hazards and goldfish placed on the course and taken off it again: their auras and leaps.
void GameplayManager::onHazardCreated(Event& event) {
    ManagerTrace::heard(NAME, event);
    if (const Token* hazard = event.data<Token>()) _tokenEffects.onHazardCreated(*hazard);
}

void GameplayManager::onHazardDisposed(Event& event) {
    ManagerTrace::heard(NAME, event);
    if (const Token* hazard = event.data<Token>()) _tokenEffects.onHazardDisposed(*hazard);
}

void GameplayManager::onGoldfishCreated(Event& event) {
    ManagerTrace::heard(NAME, event);
    // The event carries a general token, so the cast filters out anything that isn't a goldfish, a
    // null pointer included.
    if (auto* goldfish = dynamic_cast<Goldfish*>(event.data<Token>())) _tokenEffects.onGoldfishCreated(*goldfish);
}

void GameplayManager::onGoldfishDisposed(Event& event) {
    ManagerTrace::heard(NAME, event);
    if (auto* goldfish = dynamic_cast<Goldfish*>(event.data<Token>())) _tokenEffects.onGoldfishDisposed(*goldfish);
}

void GameplayManager::onStartAheadConsumablePurchased(Event& event) {
    changeStartAheads(event, 1);
}

void GameplayManager::onStartAheadConsumablePurchaseCancelled(Event& event) {
    changeStartAheads(event, -1);
}

// A reward's {"startAheadId", "value"}: an id that names no kind is a fault of the catalogue, reported.
void GameplayManager::changeStartAheads(const Event& event, int sign) {
    ManagerTrace::heard(NAME, event);
    const auto* data = event.data<const nlohmann::ordered_json>();
    if (!data) return;
    const DataReader reward(*data, "start-ahead reward");
    const int id = reward.integer("startAheadId", -1);
    // A missing id reads as -1 and fails this test as well. The cast to an unsigned type is made
    // only after negative values are ruled out.
    if (id < 0 || static_cast<std::size_t>(id) >= _startAheads.size()) {
        platform::codec::report("start-ahead reward", "no head start of id {}", id);
        return;
    }
    int& quantity = _startAheads[static_cast<std::size_t>(id)].consumableQuantity;
    // The stock stops at zero: cancelling a reward of 3 with 1 left gives 0 and not -2. The change
    // is saved right away.
    quantity = std::max(0, quantity + sign * reward.integer("value", 0));
    writeSave(Game::instance().saveObject());
}

void GameplayManager::onGameModeRunPurchased(Event& event) {
    ManagerTrace::heard(NAME, event);
    _gameModeRunUnlocked = true;
    writeSave(Game::instance().saveObject());
}

void GameplayManager::onGameModeRunPurchaseCancelled(Event& event) {
    ManagerTrace::heard(NAME, event);
    _gameModeRunUnlocked = false;
    writeSave(Game::instance().saveObject());
}

// ==== Save =======================================================================================================

void GameplayManager::writeSave(nlohmann::ordered_json& saveObject) const {
    // Only ids and quantities are stored. Distance, time and section come from the table at each
    // start, so changes to them reach players with older saves.
    nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
    for (const StartAhead& kind : _startAheads)
        kinds.push_back({{"id", kind.id}, {"quantity", kind.consumableQuantity}});
    saveObject[SAVE_KEY] = {{"gameModeRunUnlocked", _gameModeRunUnlocked}, {"startAheads", std::move(kinds)}};
}

// Stocks below 0 read as 0, so a damaged save gives no free head start.
void GameplayManager::readSave(const nlohmann::ordered_json& saveObject) {
    const auto found = saveObject.find(SAVE_KEY);
    // A save without this entry leaves the defaults: no head starts and the run mode locked.
    if (found == saveObject.end()) return;
    const DataReader save(*found, "save: gameplay");
    _gameModeRunUnlocked = save.flag("gameModeRunUnlocked", false);
    if (save.has("startAheads"))
        for (const DataReader& entry : save.items("startAheads")) {
            const int id = entry.integer("id", -1);
            // An entry whose id is no longer in the table is skipped without a report, and the
            // next writeSave() leaves it out.
            if (id < 0 || static_cast<std::size_t>(id) >= _startAheads.size()) continue;
            _startAheads[static_cast<std::size_t>(id)].consumableQuantity = std::max(0, entry.integer("quantity", 0));
        }
    save.reportFaults("save: gameplay");
}

void GameplayManager::erase() {
    _gameModeRunUnlocked = false;
    // The kinds themselves stay, as they come from the table; just the player's stock goes.
    // Nothing is written to the save here.
    for (StartAhead& kind : _startAheads) kind.consumableQuantity = 0;
}

std::shared_ptr<ostrane::AudioInstance> GameplayManager::playSound(int itemId, double volume, double pan, int loops) {
    // Passing this manager as the owner is what lets reset() stop all of its sounds with a single
    // stopAll().
    return _sounds.playSound(*this, itemId, volume, pan, loops);
}

}   // namespace tidewhistle
