#pragma once
#include "ostrane/WindowAnimation.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/DelayedCall.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Tween.h"

#include <memory>
#include <string_view>

namespace platform::scene {
class DisplayObjectContainer;
class Quad;
}   // namespace platform::scene

namespace ostrane {

// A screen of the application configured by the cfg/windows.xml element of its name: place, modality,
// darkening of what lies beneath, music, and show and hide animations run on the window's own scheduler.
// Every show sends EVENT_SHOW_STARTED and then, always, EVENT_SHOW_FINISHED; every hide the two hide events.
class Window : public platform::scene::Sprite {
public:
    static constexpr std::string_view EVENT_SHOW_STARTED = "EVENT_SHOW_STARTED";
    static constexpr std::string_view EVENT_SHOW_FINISHED = "EVENT_SHOW_FINISHED";
    static constexpr std::string_view EVENT_HIDE_STARTED = "EVENT_HIDE_STARTED";
    static constexpr std::string_view EVENT_HIDE_FINISHED = "EVENT_HIDE_FINISHED";

    Window();
    ~Window() override;

    // Applies the element named by the window's name; a window without one keeps its defaults (reported).
    // Its components, found by name down the display tree as they nest, get their trigger sound, trigger action
    // (buttons) and text by key (a button's label, a text field's text).
    virtual void initFromXml();

    // Shows the window after the delay (seconds on its scheduler). A show or hide still running is brought to
    // its end first, with its events. Off the stage nothing waits: the window shows at once.
    void show(double delay = 0);
    // Hides the window after the delay, then disposes it when asked, unless a listener of EVENT_HIDE_FINISHED
    // disposed or destroyed it. A hide running when the window leaves the stage ends inside the removal, where a
    // listener may dispose or even destroy it.
    void hide(double delay = 0, bool disposeAfter = false);
    // Ends a show or hide that runs without its events; a disposed window shows and hides no more.
    void dispose() override;
    bool disposed() const { return _disposed; }

    bool modal() const { return _modal; }
    double darken() const { return _darken; }
    int musicId() const { return _musicId; }
    const WindowAnimation& showAnimation() const { return _showAnimation; }
    const WindowAnimation& hideAnimation() const { return _hideAnimation; }
    // The window's own animations (its show and hide, and any a subclass adds); advanced on its frames.
    platform::scene::AnimationScheduler& scheduler() { return _scheduler; }

private:
    enum class Phase { Hidden, ShowWaiting, Showing, Shown, HideWaiting, Hiding };
    // Where the window is when no animation moves it.
    struct Rest {
        double x = 0, y = 0, pivotX = 0, pivotY = 0, alpha = 1;
        bool touchable = true;
    };
    // What an animation moves: the position of the stage centre, the scale and rotation about it, the alpha.
    struct Pose {
        double x, y, scale, rotation, alpha;
    };

    void configureComponents(const pugi::xml_node& components, platform::scene::DisplayObjectContainer& container);
    void configureComponent(platform::scene::DisplayObject& component, const pugi::xml_node& element);

    // Each step of a show or hide returns false when a listener destroyed the window.
    bool beginShow();
    bool finishShow();
    bool beginHide();
    bool finishHide();
    bool finishRunningTransition();
    void wait(double delay, Phase waiting, bool (Window::*begin)());
    bool startAnimation(const WindowAnimation& animation);
    Pose pivotAboutStageCentre();
    Pose farPose(const Pose& rest, const WindowAnimation& animation) const;
    void setPose(const Pose& pose);
    void tweenTo(const Pose& pose, double duration, platform::scene::Transition transition, bool (Window::*done)());
    void placeAtRest();
    void showDarkening(double alpha);
    void fadeDarkening(double alpha, double duration);
    void removeDarkening();
    bool dispatchGuarded(std::string_view type);   // false when a listener destroyed the window
    void onEnterFrame(platform::scene::Event& event);
    void onRemovedFromStage(platform::scene::Event& event);

    platform::scene::AnimationScheduler _scheduler;
    platform::scene::Tween _tween;
    platform::scene::Tween _darkeningTween;
    platform::scene::DelayedCall _delay;
    std::unique_ptr<platform::scene::Quad> _darkening;   // beneath the window, in its parent, while it shows
    WindowAnimation _showAnimation;
    WindowAnimation _hideAnimation;
    bool _modal = false;
    double _darken = 0;
    int _musicId = -1;
    Phase _phase = Phase::Hidden;
    Rest _rest;
    bool _disposeAfterHide = false;
    bool _disposed = false;
    unsigned _transition = 0;           // counts begun shows and hides, so a listener's own request wins
    bool (Window::*_due)() = nullptr;   // the step a delay or tween reached, run once its scheduler has returned
};

}   // namespace ostrane
