#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/game/SaveSubObject.h"
#include "tidewhistle/gameplay/Camera.h"
#include "tidewhistle/gameplay/PositionUpdateData.h"
#include "tidewhistle/time/Time.h"

#include <memory>

namespace ostrane {
class AudioInstance;
}

namespace tidewhistle {

// Runs one run of the game in the gameplay window: the player's play state, the run's clocks, the world layers
// and the camera; it announces the player's moves, death and the end of the run. A member of the pause tree.
//
// Until the course and the player exist a run is an empty window that is entered, started, covered, raised,
// restarted and left like a real one; the life-cycle calls are noted in the log.
class GameplayManager final : public platform::scene::EventDispatcher,
                              public platform::runtime::Singleton<GameplayManager> {
public:
    explicit GameplayManager(Lock);

    void init();   // the run's listeners, then its save sub-object
    void load(platform::scene::DisplayObjectContainer& gameplayWindow);   // attaches the run to the window
    void unload();
    void reset();
    void start();                    // releases the run's node of the pause tree, so the run moves at once
    void update(double, bool) {}     // one fixed sub-step: the dt and the last-sub-step flag
    void registerEventListeners();   // the player's touches and tilts
    void unregisterEventListeners();

    // The player's play state: exactly one of the STATE_ bits is set at any time.
    int playState() const { return _playState; }
    bool died() const { return _playState == STATE_DIED; }
    void setPressedGrabTimely(bool) {}

    void erase() { _save.erase(); }
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }

    bool paused() const { return _paused; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }

    Time& time() { return _time; }               // the gameplay clock
    Time& timeScaled() { return _timeScaled; }   // the gameplay clock scaled by the level speed and the boost

    // The world layers under the camera: the sections' background pictures, and the ropes and tokens in view.
    platform::scene::DisplayObjectContainer& levelBackgroundContainer() { return _levelBackgroundContainer; }
    platform::scene::DisplayObjectContainer& actionContainer() { return _actionContainer; }
    Camera& camera() { return _camera; }
    // Whether run sections may follow other sections of the course: the run mode, once bought.
    bool modeRunUnlocked() const { return _modeRunUnlocked; }
    void setModeRunUnlocked(bool unlocked) { _modeRunUnlocked = unlocked; }
    // Brings the figures of the action layer back above what the course has just added; nothing is above it yet.
    void distributeLayers() {}

    // A sound of the run; none when nothing was started.
    std::shared_ptr<ostrane::AudioInstance> playSound(int itemId, double volume = 1);

    // Sends EVENT_PLAYER_POSITION_CHANGED with the player's position, its change since the last event and the
    // hit box, in the one reused PositionUpdateData.
    void dispatchPlayerPositionChanged(double x, double y, const platform::scene::Rectangle& bounds);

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

    // The jump solver's numbers; PI is the run's own rounded constant for its angles.
    static constexpr double PI = 3.14159;
    static constexpr double PLAYER_GRAB_STANCE_ADJUSTMENT_X = -56;   // the avatar from the rope's end, turned with it
    static constexpr double PLAYER_GRAB_STANCE_ADJUSTMENT_Y = -10;
    static constexpr double ROPE_EXIT_JUMP_ANGLE_LIMIT = PI / 5;   // the largest launch angle off a rope
    static constexpr double JUMP_FROM_GROUND_TO_ROPES_OR_MOUNT_ANGLE = PI / 4;
    static constexpr double RUN_VELOCITY_X = 460;
    // Toward a rope the horizontal speed lies within these shares of the rope's maximum velocity.
    static constexpr double ROPE_MEET_VELOCITY_MIN_FACTOR = 0.5;
    static constexpr double ROPE_MEET_VELOCITY_MAX_FACTOR = 0.7;
    static constexpr double MIN_RELEASE_FRACTION = 0.4;   // of the hold's launch-angle range
    // A release on the back swing counts only this close to the forward extreme, as a share of the amplitude.
    static constexpr double BACK_SWING_RELEASE_SHARE = 1.0 / 3;

    // Running and flying, in world units with y growing downwards, speeds per second of the scaled clock.
    static constexpr double Y_ACCELERATION_x05 = 300;   // gravity while running and while dead
    static constexpr double MAX_VELOCITY_Y = 400;
    static constexpr double RUN_JUMP_VELOCITY_Y = 400;       // the ground jump starts at -400
    static constexpr double MAXIMUM_SECTION_HEIGHT = 1024;   // the water surface
    static constexpr double FLIGHT_UPPER_LIMIT = 300;
    static constexpr double FLIGHT_LOWER_LIMIT = MAXIMUM_SECTION_HEIGHT - 200;
    static constexpr double REFERENCE_FLIGHT_VELOCITY_X = 460;
    static constexpr double REFERENCE_FLIGHT_VELOCITY_Y = 300;   // per unit of tilt
    static constexpr int GROUND_START_INDEX = 2;                 // the ground point a jump lands on
    static constexpr int GROUND_END_INDEX_OFFSET = 3;            // the exit point, counted from the ground's end
    // Before a section of another family the touch does not jump within this distance of the exit point.
    static constexpr double LAST_RUN_JUMP_RANGE = 1024;
    static constexpr double HIT_HAZARD_DISTANCE = 150;   // a hazard met within this distance kills

private:
    void onEvent(platform::scene::Event& event);

    SaveSubObject _save{"gameplay"};
    bool _paused = false;
    int _playState = STATE_NULL;
    Time _time{1};         // one scale slot: the tutorial's
    Time _timeScaled{3};   // the level speed's, the boost's and the tutorial's
    platform::scene::Sprite _levelBackgroundContainer;
    platform::scene::Sprite _actionContainer;
    Camera _camera;
    bool _modeRunUnlocked = false;
    PositionUpdateData _playerPositionChangedEventData;
    double _lastPlayerX = 0;
    double _lastPlayerY = 0;
};

}   // namespace tidewhistle
