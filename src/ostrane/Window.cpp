/*
 * Configures a window from XML and drives its shows and hides as a small state machine. A request
 * first ends what still runs, then begins at once or after a delay. Beginning saves the resting
 * pose, sends the started event and starts the tweens if there is an animation; finishing restores
 * that pose and sends the finished event. Delays and tweens do not call the next step themselves
 * but leave it in _due, which the frame handler runs. When a step returns false the window is
 * gone, and its caller must not touch a member again.
 */
#include "ostrane/Window.h"
#include "ostrane/AudioManager.h"
#include "ostrane/ConfigAttributes.h"
#include "ostrane/ExtButton.h"
#include "ostrane/TextManager.h"
#include "ostrane/WindowConfigs.h"
#include "platform/codec/Report.h"
#include "platform/runtime/Lifeline.h"
#include "platform/scene/EnterFrameEvent.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"

#include <numbers>
#include <string>
#include <utility>

namespace ostrane {

using platform::codec::DataReader;
using platform::codec::report;
using platform::scene::Event;
using platform::scene::Point;
using platform::scene::Transitions;

Window::Window() : _delay([] {}, 0) {
    addEventListener(Event::ENTER_FRAME, this, &Window::onEnterFrame);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &Window::onRemovedFromStage);
}

Window::~Window() {
    if (AudioManager::exists()) AudioManager::instance().stopWindowMusic(this);
}

void Window::initFromXml() {
    const pugi::xml_node element = WindowConfigs::instance().find(name());
    if (!element) return;
    const ConfigAttributes attributes(element, WindowConfigs::WINDOWS_CONFIG);
    const DataReader& read = attributes.read();
    setPosition(read.real("x", x()), read.real("y", y()));
    _modal = read.flag("modal", false);
    _darken = read.realIn("darken", 0, 1, 0);
    const std::string music = read.text("music", "");
    attributes.reportFaults();
    // -1 stands for no music: beginShow plays only ids from 0 up.
    _musicId = music.empty() ? -1 : AudioManager::instance().getAudioItemId(music);
    _showAnimation = WindowAnimation::showFromXml(element.child("showAnimation"), WindowConfigs::WINDOWS_CONFIG);
    _hideAnimation = WindowAnimation::hideFromXml(element.child("hideAnimation"), WindowConfigs::WINDOWS_CONFIG);
    configureComponents(element.child("components"), *this);
}

void Window::configureComponents(const pugi::xml_node& components, platform::scene::DisplayObjectContainer& container) {
    for (const pugi::xml_node& element : components.children()) {
        if (element.type() != pugi::node_element || std::string_view(element.name()) == "triggerAction") continue;
        DisplayObject* component = container.getChildByName(element.name());
        if (component == nullptr) {
            report(WindowConfigs::WINDOWS_CONFIG, "window '{}' has no child '{}' under '{}'; its settings are left out",
                   name(), element.name(), container.name());
            continue;
        }
        configureComponent(*component, element);
        if (auto* inner = dynamic_cast<platform::scene::DisplayObjectContainer*>(component))
            configureComponents(element, *inner);
    }
}

void Window::configureComponent(DisplayObject& component, const pugi::xml_node& element) {
    const ConfigAttributes attributes(element, WindowConfigs::WINDOWS_CONFIG);
    const std::string sound = attributes.read().text("triggerSound", "");
    const std::string text = attributes.read().text("text", "");
    attributes.reportFaults();
    const pugi::xml_node action = element.child("triggerAction");
    if (auto* button = dynamic_cast<ExtButton*>(&component)) {
        if (!sound.empty()) button->setTriggerSound(AudioManager::instance().getAudioItemId(sound));
        if (action) button->setTriggerAction(Action::fromXml(button, action, WindowConfigs::WINDOWS_CONFIG));
        if (!text.empty()) button->setLabel(TextManager::instance().getText(text));
        return;
    }
    auto* field = dynamic_cast<platform::scene::TextField*>(&component);
    if (field != nullptr && !text.empty()) field->setText(TextManager::instance().getText(text));
    // An element with none of these settings is not reported, since it may only lead to nested
    // ones. A text field with both text and triggerSound gets its text and is reported as no
    // button, while a plain container with text is reported as no button or text field.
    if (!sound.empty() || action || (!text.empty() && field == nullptr))
        report(WindowConfigs::WINDOWS_CONFIG, "'{}' of window '{}' is no {}; what it cannot take is left out",
               element.name(), name(), field != nullptr ? "button" : "button or text field");
}

// The window is wanted again: a hide that the show cuts short does not dispose it.
void Window::show(double delay) {
    if (_disposed) return;
    _disposeAfterHide = false;
    if (finishRunningTransition()) wait(delay, Phase::ShowWaiting, &Window::beginShow);
}

void Window::hide(double delay, bool disposeAfter) {
    if (_disposed) return;
    // Cleared before the running transition ends, or an earlier hide that asked for disposal would
    // dispose the window in the middle of this call; the new wish is set only afterwards.
    _disposeAfterHide = false;
    if (!finishRunningTransition()) return;
    _disposeAfterHide = disposeAfter;
    wait(delay, Phase::HideWaiting, &Window::beginHide);
}

void Window::wait(double delay, Phase waiting, bool (Window::*begin)()) {
    if (delay <= 0 || stage() == nullptr) {
        (this->*begin)();
        return;
    }
    _phase = waiting;
    _delay.reset([this, begin] { _due = begin; }, delay);
    _scheduler.add(&_delay);
}

// Brings a waiting or running show or hide to its end at once, with its events.
bool Window::finishRunningTransition() {
    // A step noted but not yet run belongs to the transition ended here and would otherwise run
    // again at the next frame.
    _due = nullptr;
    if (_phase == Phase::ShowWaiting || _phase == Phase::HideWaiting) {
        _scheduler.remove(&_delay);
        // A waiting transition is begun first, so that its started event is sent. An animated one
        // is then in Showing or Hiding and is finished below; one without animation has already
        // finished inside its begin and falls through to true.
        if (!(_phase == Phase::ShowWaiting ? beginShow() : beginHide())) return false;
    }
    if (_phase == Phase::Showing) return finishShow();
    if (_phase == Phase::Hiding) return finishHide();
    return true;
}

bool Window::startAnimation(const WindowAnimation& animation) {
    return animation.animated() && stage() != nullptr;
}

bool Window::beginShow() {
    const unsigned transition = ++_transition;
    _phase = Phase::Showing;
    // Saved before the pivot and pose change, as placeAtRest brings back exactly these values.
    _rest = {x(), y(), pivotX(), pivotY(), alpha(), touchable()};
    const bool animated = startAnimation(_showAnimation);
    setVisible(true);
    showDarkening(animated ? 0 : _darken);
    if (_musicId >= 0) AudioManager::instance().playWindowMusic(this, _musicId);
    Pose rest{};
    if (animated) {
        rest = pivotAboutStageCentre();
        setPose(farPose(rest, _showAnimation));
        setTouchable(false);
    }
    if (!dispatchGuarded(EVENT_SHOW_STARTED)) return false;
    if (transition != _transition) return true;   // a listener asked for something else meanwhile
    if (!animated) return finishShow();
    tweenTo(rest, _showAnimation.duration, &Transitions::easeOut, &Window::finishShow);
    fadeDarkening(_darken, _showAnimation.duration);
    return true;
}

bool Window::finishShow() {
    // Also reached when a show is cut short, so pose and darkening are set to their end values
    // here and not left to the tweens.
    placeAtRest();
    if (_darkening) _darkening->setAlpha(_darken);
    _phase = Phase::Shown;
    return dispatchGuarded(EVENT_SHOW_FINISHED);
}

bool Window::beginHide() {
    const unsigned transition = ++_transition;
    _phase = Phase::Hiding;
    _rest = {x(), y(), pivotX(), pivotY(), alpha(), touchable()};
    if (AudioManager::exists()) AudioManager::instance().stopWindowMusic(this);
    const bool animated = startAnimation(_hideAnimation);
    Pose rest{};
    if (animated) {
        rest = pivotAboutStageCentre();
        setTouchable(false);
    }
    if (!dispatchGuarded(EVENT_HIDE_STARTED)) return false;
    if (transition != _transition) return true;
    if (!animated) return finishHide();
    tweenTo(farPose(rest, _hideAnimation), _hideAnimation.duration, &Transitions::easeIn, &Window::finishHide);
    fadeDarkening(0, _hideAnimation.duration);
    return true;
}

bool Window::finishHide() {
    // Back to rest although the window vanishes, so that the next show saves the resting pose and
    // not the far one.
    placeAtRest();
    setVisible(false);
    removeDarkening();
    _phase = Phase::Hidden;
    const bool disposeAfter = std::exchange(_disposeAfterHide, false);
    if (!dispatchGuarded(EVENT_HIDE_FINISHED)) return false;
    if (disposeAfter && !_disposed) dispose();
    return true;
}

// Moves the pivot to the stage centre without moving the window, so that scale and rotation turn about it;
// gives the pose of the window at rest in that frame.
Window::Pose Window::pivotAboutStageCentre() {
    const platform::scene::Stage& onStage = *stage();
    Point centre{onStage.stageWidth() / 2, onStage.stageHeight() / 2};
    if (parent() != nullptr) centre = parent()->globalToLocal(centre);
    // Without scale or rotation a local point p appears at position - pivot + p, so both must move
    // by the same amount. With a stage of 800 by 600 and the parent at its origin, a window at
    // (100, 50) with pivot (0, 0) gets pivot (300, 250) and position (400, 300), and its local
    // origin still lies at (100, 50).
    setPivotX(centre.x - _rest.x + _rest.pivotX);
    setPivotY(centre.y - _rest.y + _rest.pivotY);
    setPosition(centre.x, centre.y);
    return {centre.x, centre.y, 1, 0, _rest.alpha};
}

Window::Pose Window::farPose(const Pose& rest, const WindowAnimation& animation) const {
    // Slides are added to the resting place, while scale and rotation replace the resting values.
    // With rest x 400, a slideX of -800 gives -400; 90 degrees become about 1.571 radians.
    return {rest.x + animation.slideX, rest.y + animation.slideY, animation.scale,
            animation.rotationDegrees * std::numbers::pi / 180, animation.fade ? 0 : rest.alpha};
}

void Window::setPose(const Pose& pose) {
    setPosition(pose.x, pose.y);
    setScale(pose.scale);
    setRotation(pose.rotation);
    setAlpha(pose.alpha);
}

void Window::tweenTo(const Pose& pose, double duration, platform::scene::Transition transition,
                     bool (Window::*done)()) {
    _tween.reset(this, duration, transition);
    _tween.moveTo(pose.x, pose.y);
    _tween.animate(&DisplayObject::scaleX, &DisplayObject::setScaleX, pose.scale);
    _tween.animate(&DisplayObject::scaleY, &DisplayObject::setScaleY, pose.scale);
    _tween.animate(&DisplayObject::rotation, &DisplayObject::setRotation, pose.rotation);
    _tween.fadeTo(pose.alpha);
    _tween.setOnComplete([this, done] { _due = done; });
    _scheduler.add(&_tween);
}

void Window::placeAtRest() {
    // The tweens go first, as one left in the scheduler would move the window away again on the
    // next frame.
    _scheduler.remove(&_tween);
    _scheduler.remove(&_darkeningTween);
    setPivotX(_rest.pivotX);
    setPivotY(_rest.pivotY);
    setPosition(_rest.x, _rest.y);
    // Rest holds no scale or rotation: a window at rest is unscaled and unturned, which
    // pivotAboutStageCentre relies on too.
    setScale(1);
    setRotation(0);
    setAlpha(_rest.alpha);
    setTouchable(_rest.touchable);
}

// The darkening covers the stage beneath the window, in the window's parent; a modal window's also takes the
// touches meant for what lies beneath.
void Window::showDarkening(double alpha) {
    const platform::scene::Stage* onStage = stage();
    // A modal window gets its quad even with a darkening of 0, since the quad is also there for
    // the touches.
    if ((!_modal && _darken <= 0) || onStage == nullptr || parent() == nullptr) return;
    // The quad lives in the parent's coordinates, so the stage corners are converted: with an
    // unscaled parent at (50, 20) and a stage of 800 by 600 it is placed at (-50, -20) with the
    // stage's size.
    const Point topLeft = parent()->globalToLocal({0, 0});
    const Point bottomRight = parent()->globalToLocal({onStage->stageWidth(), onStage->stageHeight()});
    _darkening =
        std::make_unique<platform::scene::Quad>(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y, 0x000000);
    _darkening->setPosition(topLeft.x, topLeft.y);
    _darkening->setAlpha(alpha);
    _darkening->setTouchable(_modal);
    // Inserting at the window's own index moves the window up by one, which puts the quad directly
    // beneath it. The parent gets a plain pointer; the window stays the owner.
    parent()->addChildAt(_darkening.get(), parent()->getChildIndex(this));
}

void Window::fadeDarkening(double alpha, double duration) {
    if (!_darkening) return;
    _darkeningTween.reset(_darkening.get(), duration);
    _darkeningTween.fadeTo(alpha);
    _scheduler.add(&_darkeningTween);
}

void Window::removeDarkening() {
    // The tween points at the quad, so it leaves the scheduler before the quad is destroyed.
    _scheduler.remove(&_darkeningTween);
    _darkening.reset();
}

bool Window::dispatchGuarded(std::string_view type) {
    // The watch lives on the stack and is made before the event, so it can still answer when the
    // window is gone.
    platform::runtime::Lifeline::Watch watch(lifeline());
    dispatchEventWith(type);
    return !watch.gone();
}

void Window::dispose() {
    if (_disposed) return;
    _disposed = true;
    // Only a begun transition has changed the pose; a waiting one has nothing to restore.
    if (_phase == Phase::Showing || _phase == Phase::Hiding) placeAtRest();
    _scheduler.purge();
    _due = nullptr;
    removeDarkening();
    _phase = Phase::Hidden;
    _disposeAfterHide = false;
    if (AudioManager::exists()) AudioManager::instance().stopWindowMusic(this);
    Sprite::dispose();
}

// Steps with events run after the scheduler's advance, since a listener may destroy the window and its scheduler.
void Window::onEnterFrame(Event& event) {
    if (const auto* frame = event.data<platform::scene::EnterFrameEvent>()) _scheduler.advanceTime(frame->passedTime);
    // Cleared before the call, because the step may destroy the window and the member could not be
    // written afterwards.
    if (auto step = std::exchange(_due, nullptr)) (this->*step)();
}

// Off the stage the window's scheduler stops, so what it was doing ends now; its darkening leaves with it.
void Window::onRemovedFromStage(Event&) {
    if (finishRunningTransition()) removeDarkening();
}

}   // namespace ostrane
