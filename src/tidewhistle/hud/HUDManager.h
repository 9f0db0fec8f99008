#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/Sprite.h"

#include <string_view>

namespace tidewhistle {

// The in-run overlay drawn above the world: counters, power-up buttons, milestones, alerts of what lies ahead and
// the countdown that lets a covered run move again. A member of the pause tree under the game.
class HUDManager final : public platform::scene::Sprite, public platform::runtime::Singleton<HUDManager> {
public:
    explicit HUDManager(Lock) {}

    void init();   // its listeners on the run, the course and the power-ups
    // Once per frame with the frame's whole time, also while the HUD's own node is paused.
    void update(double dt);
    // Counts n seconds down, then releases the run's node of the pause tree; stopCountdown releases nothing.
    void startCountdown(int n);
    void stopCountdown() { _countdownLeft = 0; }
    bool countingDown() const { return _countdownLeft > 0; }

    bool paused() const { return _paused; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }

    static constexpr std::string_view NAME = "HUDManager";

private:
    void onEvent(platform::scene::Event& event);

    double _countdownLeft = 0;   // seconds
    bool _paused = false;
};

}   // namespace tidewhistle
