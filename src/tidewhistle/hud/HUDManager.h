#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"
#include "platform/scene/Tween.h"

#include <functional>
#include <string_view>

namespace tidewhistle {

// The in-run overlay drawn above the world: counters, power-up buttons, milestones, alerts of what lies ahead and
// the countdown that lets a covered run move again. A member of the pause tree under the game.
class HUDManager final : public platform::scene::Sprite, public platform::runtime::Singleton<HUDManager> {
public:
    explicit HUDManager(Lock);

    void init();   // its listeners on the run, the course and the power-ups, then its parts
    // Once per frame with the frame's whole time, also while the HUD's own node is paused.
    void update(double dt);
    void reset();   // the shown distance back to 0, the countdown gone
    void show();    // the power-up buttons the player holds stock of

    // The power-up bar slides up from below the screen (or down out of it) over a second, or goes at once.
    void showBottomBar(bool animate = true);
    void hideBottomBar(bool animate = true);

    // Shows n, then n-1 down to 1, a beat a second on the HUD's own clock; at the end calls onEnd (if given),
    // removes the number and releases the run's node of the pause tree. stopCountdown releases nothing.
    void startCountdown(int n, std::function<void()> onEnd = {});
    void stopCountdown();
    bool countingDown() const { return _countdownLeft > 0; }

    void initStartDistance(double metres);   // a head start's distance, so passed milestones stay quiet
    void setDistance(double metres);         // "1,234 m"
    // Scales the HUD by the larger of the stage's width / 1136 and height / 640 and lays it out on the stage.
    void adjustContent();
    // The in-run message line, on top of the HUD, until it is removed again.
    void addFeedbackContainer(platform::scene::DisplayObject& container);
    void removeFeedbackContainer(platform::scene::DisplayObject& container);

    bool paused() const { return _paused; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }

    static constexpr std::string_view NAME = "HUDManager";

private:
    void onEvent(platform::scene::Event& event);
    void beat();
    void endCountdown();
    double hudWidth();   // of the stage, in the HUD's units
    double hudHeight();
    void placeBottomBar(bool shown);

    static constexpr double DISTANCE_TOP = 12;
    static constexpr double FEEDBACK_TOP = 96;
    static constexpr double BOTTOM_BAR_HEIGHT = 120;
    static constexpr double BAR_SLIDE_TIME = 1;     // seconds
    static constexpr double COUNTDOWN_SIZE = 240;   // of the number's box and font
    static constexpr double COUNTDOWN_END_SCALE = 0.5;

    platform::scene::AnimationScheduler _juggler;   // the HUD's own clock, running while the run is paused
    platform::scene::TextField _distanceField;
    platform::scene::Sprite _bottomBar;   // the power-up buttons' place
    platform::scene::Tween _bottomBarTween;
    platform::scene::TextField _countdownField;
    platform::scene::Tween _countdownTween;
    std::function<void()> _countdownEnd;
    platform::scene::DisplayObject* _feedbackContainer = nullptr;   // the message line; not owned
    int _countdownLeft = 0;                                         // beats still to show, the one on screen included
    double _shownDistance = -1;
    bool _paused = false;
};

}   // namespace tidewhistle
