#pragma once
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Tween.h"

#include <memory>

namespace ostrane {
class AudioInstance;
}

namespace platform::scene {
class AnimationScheduler;
}

namespace tidewhistle {

// The pirates' flying machine that hunts the player in chased sections and in the swing ambush. While it hunts it
// repeats one cycle: the charge bar fills, the capture ray fires to the right, and after an interval it charges again.
//
// The run brings it in, moves it along with the player, sends it off and answers its two events: a ray that meets
// the player's height (EVENT_CAPTURE_RAY_HIT, with the ray clip) and the end of every shot.
class Chasers final : public platform::scene::Sprite {
public:
    static constexpr double CONJURE_RAY_DURATION = 2;       // the bar fills, on the scaled clock
    static constexpr double CONJURE_LOOP_DURATION = 0.15;   // the source's pulse, each way
    static constexpr double RAY_DURATION = 0.7;
    static constexpr double RAY_DURATION_RESCUED = 0.3;   // a hit that the second chance takes
    static constexpr double SHOOT_INTERVAL = 2;
    static constexpr double HIT_DEVIATION_Y = 100;   // how far from the ray's height the player is still hit
    static constexpr double MISSED_RAY_LENGTH = 1200;
    static constexpr double RAY_X = 130;   // the ray's left end and height in the machine's own coordinates
    static constexpr double RAY_Y = -80;

    void init();    // the machine's parts, timers and sounds; off and idle
    void reset();   // the ray's source and the ray at their resting scales

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);   // on: the wing beats and the bar shows; off: the charging sound stops
    bool hunting() const { return _hunting; }
    // Starts the shooting cycle (a conjure after the delay, or a shot at once), or stops the next conjure.
    void setHunting(bool hunting, bool immediate = false, double delay = 0);
    void shoot(bool immediate = false, double delay = 0);
    void laugh();
    void clean();   // off and idle: every timer and clip off the schedulers, the flags down

    // Whether a ray at this height meets a player at that height, both in the world layer's coordinates.
    static bool hits(double rayY, double playerY);
    // A hit ray ends at the player, never behind its own left end; a miss reaches the edge of the view.
    static double rayLength(bool hit, double rayX, double playerX);

    double conjureProgress() const { return _conjureProgress; }   // how full the charge bar is, 0 to 1
    bool firing() const { return _captureRayClip->visible(); }

private:
    void buildParts();
    void addImage(std::unique_ptr<platform::scene::Image>& image, std::string_view texture, double x, double y);
    void addClip(std::unique_ptr<platform::scene::MovieClip>& clip, std::string_view id, double x, double y);
    void addPart(platform::scene::DisplayObject& part, double x, double y);
    void startPulse();
    void setConjureProgress(double fraction);
    void fire();
    void standDown();
    void startRay(bool hit);
    void endShot();
    void stopConjureLoop();

    static constexpr double SOURCE_REST_SCALE = 2.5;
    static constexpr double SOURCE_PULSE_SCALE = 3;
    static constexpr double SOURCE_FIRING_SCALE = 3.2;
    static constexpr double RAY_SCALE_Y = 3.2;

    bool _enabled = false;
    bool _hunting = false;
    double _conjureProgress = 0;

    // The machine's parts, back to front.
    std::unique_ptr<platform::scene::MovieClip> _captainLaugh;
    std::unique_ptr<platform::scene::MovieClip> _ladyLaugh;
    std::unique_ptr<platform::scene::Image> _hull;
    std::unique_ptr<platform::scene::MovieClip> _wing;
    std::unique_ptr<platform::scene::Image> _raySource;
    std::unique_ptr<platform::scene::MovieClip> _captureRayClip;
    std::unique_ptr<platform::scene::Image> _barBackground;
    std::unique_ptr<platform::scene::Image> _barFill;
    double _barFillWidth = 0;   // of the whole fill texture

    platform::scene::Tween _conjureBar;
    platform::scene::Tween _sourcePulse;
    platform::scene::Tween _rayTimer;
    platform::scene::Tween _shotInterval;
    platform::scene::AnimationScheduler* _scheduler = nullptr;         // the run's, on the gameplay clock
    platform::scene::AnimationScheduler* _scaledScheduler = nullptr;   // the run's, on the scaled clock

    std::shared_ptr<ostrane::AudioInstance> _conjureLoop;
    int _captureRaySound = -1;
    int _conjureSound = -1;
    int _captainLaughSound = -1;
    int _ladyLaughSound = -1;
};

}   // namespace tidewhistle
