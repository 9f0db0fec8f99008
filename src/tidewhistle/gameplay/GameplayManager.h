#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/game/SaveSubObject.h"

namespace platform::scene {
class DisplayObjectContainer;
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
    explicit GameplayManager(Lock) {}

    void init();   // the run's listeners, then its save sub-object
    void load(platform::scene::DisplayObjectContainer& gameplayWindow);   // attaches the run to the window
    void unload();
    void reset();
    void start();                    // releases the run's node of the pause tree, so the run moves at once
    void update(double, bool) {}     // one fixed sub-step: the dt and the last-sub-step flag
    void registerEventListeners();   // the player's touches and tilts
    void unregisterEventListeners();

    bool died() const { return false; }
    void setPressedGrabTimely(bool) {}

    void erase() { _save.erase(); }
    void writeSave(nlohmann::ordered_json& saveObject) const { _save.writeSave(saveObject); }

    bool paused() const { return _paused; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }

    static constexpr std::string_view NAME = "GameplayManager";

private:
    void onEvent(platform::scene::Event& event);

    SaveSubObject _save{"gameplay"};
    bool _paused = false;
};

}   // namespace tidewhistle
