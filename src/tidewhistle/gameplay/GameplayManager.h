#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/display/ClipGroup.h"
#include "tidewhistle/gameplay/Camera.h"
#include "tidewhistle/gameplay/CameraRig.h"
#include "tidewhistle/gameplay/Chasers.h"
#include "tidewhistle/gameplay/FlightLimitIndicator.h"
#include "tidewhistle/gameplay/PositionUpdateData.h"
#include "tidewhistle/gameplay/RunSounds.h"
#include "tidewhistle/gameplay/StartAhead.h"
#include "tidewhistle/gameplay/TokenEffects.h"
#include "tidewhistle/time/Time.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostrane {
class AudioInstance;
}

namespace platform::scene {
class Texture;
}

namespace tidewhistle {

class Background;
class BackgroundBirds;
class Mount;
class Rope;
class RunOpening;
class SecondChance;
class StageSection;
class Token;
class WaterRipples;
class WaterSplashes;

// Runs one run of the game in the gameplay window: the player's play state and motion on ropes, on the ground and
// on the mount, the jumps from one to the next, the camera that follows, the opening and the head starts, the
// deaths and the end of the run. It announces the player's moves, death and the end. A member of the pause tree.
class GameplayManager final : public platform::scene::EventDispatcher,
                              public platform::runtime::Singleton<GameplayManager> {
public:
    explicit GameplayManager(Lock);
    ~GameplayManager() override;

    // ---- Life of the run
    void init();   // once at start-up: layers, actors, tweens, listeners, start-aheads, then the save
    void load(platform::scene::DisplayObjectContainer& gameplayWindow);   // attaches the run to the window
    void adjustContent();   // fits the camera and the backdrop to the stage
    void unload();
    void reset();                    // everything back to before a run, paused
    void start();                    // the opening, or the head start bought with start-aheads
    void registerEventListeners();   // the player's touches and tilts
    void unregisterEventListeners();
    // One fixed sub-step of the run: its length in seconds and whether the frame's time ends with it.
    void update(double dt, bool lastStep = true);

    bool paused() const { return _paused; }
    void pause();
    void resume();

    void erase();   // run mode locked, no start-ahead owned
    void writeSave(nlohmann::ordered_json& saveObject) const;
    void readSave(const nlohmann::ordered_json& saveObject);

    // ---- Play state
    // The player's play state: exactly one of the STATE_ bits is set at any time. Setting it, even to the same
    // state, moves the camera and the backdrop to the state's place and brings the chasers in or sends them off.
    int playState() const { return _playState; }
    void setPlayState(int state);
    bool died() const { return _playState == STATE_DIED; }
    bool isMounted() const { return _playState == STATE_FLYING || _playState == STATE_FLYING_CHASED; }
    void lockControls(bool locked) { _lockControls = locked; }

    // ---- Grab and jump
    void jump();
    void controlGrab();          // a press: counts inside the grab window
    void controlUngrab();        // a release: lets go of the rope on the forward swing or at the end of the back swing
    bool isJumpValid2() const;   // whether letting go now makes a jump that reaches the target
    void setPressedGrabTimely(bool pressed) { _pressedGrabTimely = pressed; }
    bool pressedGrabTimely() const { return _pressedGrabTimely; }
    bool canShoot() const;   // whether the chasers may fire now

    // ---- What others read
    Time& time() { return _time; }               // the gameplay clock
    Time& timeScaled() { return _timeScaled; }   // the gameplay clock scaled by the level speed and the boost
    platform::scene::AnimationScheduler& animationsScheduler() { return _animationsScheduler; }
    platform::scene::AnimationScheduler& scaledAnimationsScheduler() { return _scaledAnimationsScheduler; }
    ClipGroup& playerAvatar() { return _playerAvatar; }
    const platform::scene::Rectangle& playerAvatarBounds() const { return _playerAvatarBounds; }
    const platform::scene::Point& playerVelocity() const { return _playerVelocity; }
    const platform::scene::Point& meetPoint() const { return _meetPoint; }
    StageSection* currentSection() const { return _currentSection; }
    StageSection* targetSection() const { return _targetSection; }
    Rope* currentRope() const { return _currentRope; }
    Rope* targetRope() const { return _targetRope; }
    Mount* mount() const { return _mount; }
    Chasers& chasers() { return _chasers; }
    bool modeRunUnlocked() const { return _gameModeRunUnlocked; }
    void setModeRunUnlocked(bool unlocked) { _gameModeRunUnlocked = unlocked; }
    std::vector<StartAhead>& startAheads() { return _startAheads; }
    int runCount() const { return _runCount; }

    // ---- World layers and camera
    platform::scene::DisplayObjectContainer& levelBackgroundContainer() { return _levelBackgroundContainer; }
    platform::scene::DisplayObjectContainer& actionContainer() { return _actionContainer; }
    platform::scene::DisplayObjectContainer& effectsContainer() { return _effectsContainer; }
    Camera& camera() { return _camera; }
    void adjustCamera();
    // Restacks the top of the action layer: the chasers, the mount's front, the avatar, the mount's back.
    void distributeLayers();
    void moveCameraTargetTo(double x, double y, double duration,
                            platform::scene::Transition transition = &platform::scene::Transitions::linear,
                            std::function<void()> onComplete = nullptr);
    void moveCameraTargetXTo(double x, double duration,
                             platform::scene::Transition transition = &platform::scene::Transitions::linear,
                             std::function<void()> onComplete = nullptr);
    void moveCameraTargetYTo(double y, double duration,
                             platform::scene::Transition transition = &platform::scene::Transitions::linear);
    void moveBackgroundY(double y, double duration,
                         platform::scene::Transition transition = &platform::scene::Transitions::linear);

    // ---- Sounds of the run: they pause and resume with it
    std::shared_ptr<ostrane::AudioInstance> playSound(int itemId, double volume = 1, double pan = 0, int loops = 0);
    void cleanSound(const std::shared_ptr<ostrane::AudioInstance>& sound) { _sounds.cleanSound(sound); }

    // Sends EVENT_PLAYER_POSITION_CHANGED with the player's position, its change since the last event and the
    // hit box, in the one reused PositionUpdateData.
    void dispatchPlayerPositionChanged();

    static constexpr std::string_view NAME = "GameplayManager";

    static constexpr int STATE_NULL = 1;   // no run motion: after a reset, and while the capture ray holds the player
    static constexpr int STATE_STARTING = 2;   // the opening walk on the start platform
    static constexpr int STATE_GRABBING = 4;
    static constexpr int STATE_JUMPING = 8;
    static constexpr int STATE_MISS_GRAB = 16;   // passed the target rope without grabbing it
    static constexpr int STATE_DIED = 32;        // dead and falling
    static constexpr int STATE_FLYING = 64;
    static constexpr int STATE_RUNNING = 128;
    static constexpr int STATE_MOVING_TRANSITION_SWING_FLY = 256;   // no transition enters it
    static constexpr int STATE_MOVING_TRANSITION_SWING_RUN = 512;
    static constexpr int STATE_MOVING_TRANSITION_FLY_SWING = 1024;
    static constexpr int STATE_MOVING_TRANSITION_FLY_RUN = 2048;
    static constexpr int STATE_FLYING_CHASED = 4096;
    static constexpr int STATE_RUNNING_CHASED = 8192;

    // The run's own rounded constant for its angles.
    static constexpr double PI = 3.14159;

    // Grabbing and jumping.
    static constexpr double MIN_SNAP_TO_ROPE_DIST = 120;               // half-width of the grab window
    static constexpr double MIN_PRESS_TO_GRAB_DISTANCE_BEFORE = 500;   // a press counts from here on
    static constexpr double PLAYER_GRAB_STANCE_ADJUSTMENT_X = -56;     // the avatar from the rope's end, turned with it
    static constexpr double PLAYER_GRAB_STANCE_ADJUSTMENT_Y = -10;
    static constexpr double GRAB_ROPE_TRANSITION_ANGLE_INTERVAL = PI / 30;
    static constexpr double GRAB_ROPE_TRANSITION_DURATION_ADJUSTMENT_FACTOR = 0.5;
    static constexpr double ROPE_EXIT_JUMP_ANGLE_LIMIT = PI / 5;   // the largest launch angle off a rope
    static constexpr double JUMP_FROM_GROUND_TO_ROPES_OR_MOUNT_ANGLE = PI / 4;
    static constexpr double JUMP_FROM_GROUND_OR_ROPES_TO_MOUNT_ANGLE = PI / 6;
    static constexpr double BASE_JUMP_ANGLE = PI / 4;
    static constexpr double RUN_VELOCITY_X = 460;
    // Toward a rope the horizontal speed lies within these shares of the rope's maximum velocity.
    static constexpr double ROPE_MEET_VELOCITY_MIN_FACTOR = 0.5;
    static constexpr double ROPE_MEET_VELOCITY_MAX_FACTOR = 0.7;
    static constexpr double MIN_RELEASE_FRACTION = 0.4;   // of the hold's launch-angle range
    // A release on the back swing counts only this close to the forward extreme, as a share of the amplitude.
    static constexpr double BACK_SWING_RELEASE_SHARE = 1.0 / 3;
    static constexpr double MOUNT_MEET_HEIGHT_FROM_RUN = 300;   // from a run section the mount is met this far up
    // The shortest time a jump, a glide or a camera move may take, so that none ends before it starts.
    static constexpr double MIN_TRANSITION_DURATION = 0.05;

    // Running and flying, in world units with y growing downwards, speeds per second of the scaled clock.
    static constexpr double Y_ACCELERATION_x05 = 300;   // gravity while running and while dead
    static constexpr double MAX_VELOCITY_Y = 400;
    static constexpr double RUN_JUMP_VELOCITY_Y = 400;       // the ground jump starts at -400
    static constexpr double MAXIMUM_SECTION_HEIGHT = 1024;   // the water surface
    static constexpr double LOST_BELOW_Y = 2048;             // a living player below this is lost
    static constexpr double FLIGHT_UPPER_LIMIT = 300;
    static constexpr double FLIGHT_LOWER_LIMIT = MAXIMUM_SECTION_HEIGHT - 200;
    static constexpr double FLIGHT_OUT_LIMITS_ACCELERATION = 600;
    static constexpr double REFERENCE_FLIGHT_VELOCITY_X = 460;
    static constexpr double REFERENCE_FLIGHT_VELOCITY_Y = 300;   // per unit of tilt
    static constexpr double AVATAR_FLIGHT_ROTATION_LIMIT = PI / 12;
    static constexpr double AVATAR_JUMP_ROTATION_LIMIT = PI / 12;
    static constexpr double ACCELEROMETER_SCALE_FACTOR = 5;
    static constexpr double DISPATCH_POSITION_CHANGED_THRESHOLD_X = 40;
    static constexpr int GROUND_START_INDEX = 2;        // the ground point a jump lands on
    static constexpr int GROUND_END_INDEX_OFFSET = 3;   // the exit point, counted from the ground's end
    // Before a section of another family the touch does not jump within this distance of the exit point.
    static constexpr double LAST_RUN_JUMP_RANGE = 1024;
    static constexpr double CAPTURE_SEQUENCE_RUN_FLY_CHASERS_DISTANCE = 50;

    // Flight transitions.
    static constexpr double SECTION_TRANSITION_FLY_SWING_GAP_X = 1700;
    static constexpr double SECTION_TRANSITION_FLY_RUN_GAP_X = 1700;
    static constexpr double SECTION_TRANSITION_JUMP_FACTOR = 0.5;
    static constexpr double FLYING_CAMERA_SCALE_ADJUSTMENT = 0.9;
    static constexpr double SWINGING_CAMERA_SCALE_ADJUSTMENT = 0.98;
    static constexpr double RUNNING_CAMERA_SCALE_ADJUSTMENT = 1;

    // Deaths.
    static constexpr double HIT_HAZARD_DISTANCE = 150;        // a hazard met within this distance kills
    static constexpr int SECOND_CHANCE_SAVED_FROM_FALL = 0;   // the kinds of the second chance's use effect
    static constexpr int SECOND_CHANCE_SAVED_FROM_HIT = 1;
    static constexpr double HIT_HAZARD_SPEED_UPWARDS = -200;
    static constexpr double DIE_DELAY = 1.5;   // from the splash to the end of the run

    static constexpr double CAMERA_TARGET_Y_RUNNING = MAXIMUM_SECTION_HEIGHT - 380;
    static constexpr double CAMERA_TARGET_Y_SWINGING = MAXIMUM_SECTION_HEIGHT - 460;

    static constexpr int FIRST_RUN_SKIPPED_UPDATES = 30;

private:
    // Set-up.
    void createAvatar();
    void createTweens();
    void readStartAheads();
    void listen();
    void setupText();
    void resetRunState();
    void resetWorld();
    void resetMount();

    // Play-state side effects.
    void moveCameraForState(int state);
    void zoomCameraTo(double scaleB);
    void bringChasers(int state);

    // Motion and input.
    void processMotion(double dt);
    void fly(double dt);
    void steerByTouch();
    void run(double dt);
    double groundHeightAt(double x, double fallback) const;
    void fall(double dt);
    void setPlayerPosition(double x, double y);
    void processState();
    void processFlightEnd(int targetType);
    void processRunning(int targetType);
    void processLanding(int targetType);
    bool checkHitDeathZone() const;
    void followPlayer();
    void placeFlightLimitIndicator();
    void checkFallIntoWater();
    void onTouch(platform::scene::Event& event);
    void onTouchBegan();
    void onAccelerometerUpdate(platform::scene::Event& event);
    void rotateAvatarTo(double rotation, double duration);
    void turnMountTo(double rotation, double duration);
    bool canGroundJump() const;
    void groundJump();
    bool isInLastRunJumpRange(double distance) const;
    void advanceSection();
    void endLostRun(std::string_view incident);
    void endRun();

    // Grab and jump.
    void solveJumpToFlight(int currentType);
    void solveJumpToRope(int currentType);
    void followArc(double dt);
    void holdRope();
    void grab();
    void catchRope();
    void updatePlayerAvatarBounds();
    void showAvatarClip(std::string_view id, std::string_view followUp = {});
    bool showingAvatarClip(std::string_view id) const;

    // Flight transitions.
    void mountEnterSwingFly();
    void mountEnterRunFly();
    void mountEnter(double startX, bool zoomOut);
    void onCompleteMountEnter();
    void moveToFlySwingJumpPosition();
    void moveToFlyRunPosition();
    // A level glide (before ropes) ends in the jump toward them, the other (before a run section) in the landing.
    void glideTo(double x, double y, double duration, double rotationDuration, bool level);
    void onCompleteMoveToFlyJumpPosition();
    void onCompleteMoveToFlyRunPosition();
    void mountLeave(double x, double y);
    void onCompleteFlyingMountExit();

    // Deaths.
    void missGrab();
    void hitDeathZone();
    void onTokenCollision(platform::scene::Event& event);
    void meetHazard(Token& hazard);
    void pickUpPowerUp(const Token& powerUp);
    void pickUpCoin(const Token& coin);
    void hitHazard();
    void onCaptureRayHit(platform::scene::Event& event);
    void onCaptureRayFinishedFiring(platform::scene::Event& event);
    void die(bool captured);
    void finishCaptureHit();
    void onCompleteDie();
    void unlockRunModeByDistance();
    void cleanCaptureSequence();
    void loseMessage(const std::string& text);
    void useSecondChance();
    void fireSecondChanceUseEffect(int kind);
    void cleanSecondChanceUseEffect();
    static SecondChance* secondChance();

    // The opening and the head start.
    void useStartAheads(double& distance, double& time, int& section);
    void playOpening();
    void onOpeningWalkEnd();
    void onOpeningChasersArrived();
    void startAhead();
    void runOnto(StageSection& first);
    void leapInto(StageSection& first);
    void placeHeadStart(double x, double y);
    void queueRecordMessage();

    // Listeners of the power-ups, the course and the purchases.
    void onPowerUpEnabled(platform::scene::Event& event);
    void onPowerUpDisabled(platform::scene::Event& event);
    void onHazardCreated(platform::scene::Event& event);
    void onHazardDisposed(platform::scene::Event& event);
    void onGoldfishCreated(platform::scene::Event& event);
    void onGoldfishDisposed(platform::scene::Event& event);
    void onStartAheadConsumablePurchased(platform::scene::Event& event);
    void onStartAheadConsumablePurchaseCancelled(platform::scene::Event& event);
    void onGameModeRunPurchased(platform::scene::Event& event);
    void onGameModeRunPurchaseCancelled(platform::scene::Event& event);
    void changeStartAheads(const platform::scene::Event& event, int sign);

    // Run state.
    int _playState = STATE_NULL;
    bool _paused = false;
    bool _lockControls = false;
    int _runCount = 0;
    int _skipNextNUpdates = 0;
    Time _time{1};                                              // one scale slot: the tutorial's
    Time _timeScaled{3};                                        // the level speed's, the boost's and the tutorial's
    platform::scene::AnimationScheduler _animationsScheduler;   // on the gameplay clock
    platform::scene::AnimationScheduler _scaledAnimationsScheduler;   // on the scaled clock
    bool _boostEnabled = false;
    bool _secondChanceEnabled = false;
    bool _runEnded = false;   // EVENT_GAME_ENDED was sent for this run

    // The player.
    ClipGroup _playerAvatar;
    std::vector<std::unique_ptr<platform::scene::MovieClip>> _avatarClips;
    platform::scene::Point _playerVelocity;
    platform::scene::Rectangle _playerAvatarBounds;
    bool _steppingGround = false;
    platform::scene::Point _groundPoint;
    double _lastPlayerX = 0;
    double _lastPlayerY = 0;
    double _accumDx = 0;
    PositionUpdateData _playerPositionChangedEventData;
    double _flyGuideY = 0;
    int _inclination = 0;
    double _inclinationFactor = 0;
    bool _accelerometerControl = false;
    FlightLimitIndicator _flightLimitIndicator;

    // The course around the player.
    StageSection* _currentSection = nullptr;
    StageSection* _targetSection = nullptr;
    Rope* _currentRope = nullptr;
    Rope* _targetRope = nullptr;
    platform::scene::Point _meetPoint;
    double _playerJumpX = 0;
    double _playerJumpY = 0;
    double _jumpAngle = 0;
    double _grabAngle = 0;
    bool _pressedGrabTimely = false;

    // World layers and camera.
    platform::scene::DisplayObjectContainer* _container = nullptr;
    platform::scene::Sprite _levelBackgroundContainer;
    platform::scene::Sprite _actionContainer;
    platform::scene::Sprite _effectsContainer;
    Camera _camera;
    CameraRig _rig;
    std::unique_ptr<Background> _background;
    std::unique_ptr<BackgroundBirds> _birds;

    // The figures around the player.
    Mount* _mount = nullptr;   // made by the mounts' manager for each run
    Chasers _chasers;
    std::unique_ptr<RunOpening> _opening;   // made at init: the art is loaded by then
    std::unique_ptr<WaterRipples> _stepRipples;
    std::unique_ptr<WaterSplashes> _fallSplashes;
    std::unique_ptr<WaterRipples> _fallRipples;
    TokenEffects _tokenEffects;   // on the layers above, so it goes before them

    // Reusable tweens, restarted for every use.
    platform::scene::Tween _cameraTargetXTween;
    platform::scene::Tween _cameraTargetYTween;
    platform::scene::Tween _cameraOffsetsTween;
    platform::scene::Tween _cameraScaleBTween;
    platform::scene::Tween _backgroundYTween;
    platform::scene::Tween _playerTweenA;
    platform::scene::Tween _playerTweenB;
    platform::scene::Tween _ropeAdjustmentTween;
    platform::scene::Tween _mountTweenA;
    platform::scene::Tween _mountTweenB;
    platform::scene::Tween _chasersTweenA;
    platform::scene::Tween _chasersTweenB;
    platform::scene::Tween _dieTween;
    bool _glideLevel = false;   // the glide out of a flight leads to ropes

    // Start-aheads and the run mode, kept in the save under "gameplay".
    std::vector<StartAhead> _startAheads;
    bool _gameModeRunUnlocked = false;

    // Sounds and texts.
    RunSounds _sounds;
    int _jumpSound = -1;
    int _waterSplashSound = -1;
    int _waterRipplesSound = -1;
    int _skarrowScreechSound = -1;
    int _grabRopeSound = -1;
    int _pierRunSoundId = -1;
    std::shared_ptr<ostrane::AudioInstance> _pierRunSound;
    std::string STR_3, STR_5, STR_6, STR_10, STR_12;   // the record messages are filled in when they are shown
    platform::scene::Texture* _distanceIconTexture = nullptr;
};

}   // namespace tidewhistle
