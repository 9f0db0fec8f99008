#pragma once
#include "tidewhistle/powerups/LookImages.h"
#include "tidewhistle/powerups/PowerUp.h"

namespace tidewhistle {

// Speeds the run up to its speed factor and back, plays the ropes by itself while the touch controls are locked in
// rope sections, and shields the player from hazards; a glow trails the player while it is on.
//
// Switched on while on, it starts over as from off: EVENT_POWER_UP_ENABLED again, the ramp again from the speed
// the run has, the full duration, the multiplier's factor again.
class Boost final : public PowerUp {
public:
    static constexpr double LOOK_SCALE = 2.5;
    static constexpr double LOOK_ALPHA_LIMIT = 0.99;   // the glow's alpha at full strength

    void init(const DataReader& definition) override;
    void setupText() override;
    void setEnabled(bool enabled) override;
    void reset() override;    // also lets the next run of the boost slow down again
    void update() override;   // the timer, then the controls, the slow-down, the rope play and the glow

    double speedFactor() const { return _speedFactor; }

protected:
    void switchOn() override;
    void switchOff() override;

private:
    void listen(bool listen);
    void placePivot();   // the point of the glow that lies at the player: the mount's boost point, or the middle
    void onPlayerMounted(platform::scene::Event& event);
    void onPlayerUnmounted(platform::scene::Event& event);
    void lockControlsBySection();
    void slowDown();   // once per run of the boost
    void playRope();
    double lookAlpha(double present) const;

    LookImages _looks;
    double _effectImageWidth = 0;   // the look shown, drawn at its scale
    double _effectImageHeight = 0;
    double _accelerateTime = 0;   // seconds to reach the speed factor, and to fall back to 1
    double _decelerateTime = 0;
    double _speedFactor = 1;
    bool _decelerated = false;   // the slow-down of this run of the boost has begun
};

}   // namespace tidewhistle
