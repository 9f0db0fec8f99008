/*
 * Runs the chasers' machine and its capture ray as a cycle of tween callbacks. shoot() charges the
 * bar, or skips the charge when immediate; fire() decides the hit and shows the ray; endShot()
 * waits an interval and calls shoot() again while the hunt is on. init() has to run first, since
 * it builds the parts and fetches the two schedulers. The charge runs on the scaled scheduler and
 * the other tweens on the plain one, so each must be removed from the scheduler it was added to.
 */
#include "tidewhistle/gameplay/Chasers.h"

#include "ostrane/AudioInstance.h"
#include "platform/scene/AnimationScheduler.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/util/GameSounds.h"

#include <algorithm>
#include <cmath>

namespace tidewhistle {

using platform::scene::Image;
using platform::scene::MovieClip;
using platform::scene::Transitions;

namespace {
// Where the parts stand in the machine's own coordinates, its hull centred on the origin.
constexpr double CAPTAIN_X = -90;
constexpr double LADY_X = 90;
constexpr double LAUGH_Y = -100;
constexpr double WING_X = -120;
constexpr double WING_Y = -35;
constexpr double SOURCE_X = 117;
constexpr double SOURCE_Y = -82;
constexpr double BAR_Y = -230;
constexpr double BAR_FILL_X = -34;
}   // namespace

void Chasers::init() {
    buildParts();
    GameplayManager& run = GameplayManager::instance();
    _scheduler = &run.animationsScheduler();
    _scaledScheduler = &run.scaledAnimationsScheduler();
    _captureRaySound = GameSounds::itemId("capture_ray");
    _conjureSound = GameSounds::itemId("capture_ray_conjure");
    _captainLaughSound = GameSounds::itemId("pirate_captain_laugh");
    _ladyLaughSound = GameSounds::itemId("voodoo_lady_laugh");
    _enabled = _hunting = false;
    _conjureLoop.reset();
}

// Back to front; none of them takes touches.
void Chasers::buildParts() {
    addClip(_captainLaugh, "PIRATE_CAPTAIN_LAUGH", CAPTAIN_X, LAUGH_Y);
    addClip(_ladyLaugh, "VOODOO_LADY_LAUGH", LADY_X, LAUGH_Y);
    addImage(_hull, "flying_machine_hull_1", 0, 0);
    addClip(_wing, "CLIP_FLYING_MACHINE_WING", WING_X, WING_Y);
    addImage(_raySource, "capture_ray_source_1", SOURCE_X, SOURCE_Y);
    _raySource->setVisible(false);
    addClip(_captureRayClip, "CAPTURE_RAY", RAY_X, RAY_Y);
    // Pivoted at the middle of its left edge, so a new width stretches the ray to the right and
    // leaves its source end in place.
    _captureRayClip->setPivotX(0);
    _captureRayClip->setPivotY(_captureRayClip->height() / 2);
    _captureRayClip->setVisible(false);
    addImage(_barBackground, "ray_indicator_background", 0, BAR_Y);
    addImage(_barFill, "ray_indicator_foreground", BAR_FILL_X, BAR_Y);
    // The left edge stays put while the bar's width changes.
    _barFill->setPivotX(0);
    _barFill->setVisible(false);
    // Taken while the fill still has its full size; later widths are fractions of this one.
    _barFillWidth = _barFill->width();
    setTouchable(false);
}

// An image of atlas2 centred on its place.
void Chasers::addImage(std::unique_ptr<Image>& image, std::string_view texture, double x, double y) {
    image = std::make_unique<Image>(GameAtlases::texture(Constants::ATLAS_2, texture));
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    addPart(*image, x, y);
}

// A clip pivoted as its definition says.
void Chasers::addClip(std::unique_ptr<MovieClip>& clip, std::string_view id, double x, double y) {
    clip = ClipFactory::instance().createObject(std::string(id));
    clip->play();
    addPart(*clip, x, y);
}

void Chasers::addPart(platform::scene::DisplayObject& part, double x, double y) {
    part.setPosition(x, y);
    part.setTouchable(false);
    addChild(&part);
}

// Restores the two scales only; visibility, flags and timers are left as they are.
void Chasers::reset() {
    _raySource->setScale(SOURCE_REST_SCALE);
    _captureRayClip->setScaleY(RAY_SCALE_Y);
}

// The hunt flag is not touched here. endShot() checks both flags, so a shot that ends after
// disabling starts no new interval.
void Chasers::setEnabled(bool enabled) {
    _enabled = enabled;
    _raySource->setVisible(false);
    _captureRayClip->setVisible(false);
    if (enabled) {
        _barBackground->setVisible(true);
        _barFill->setVisible(true);
        setConjureProgress(0);
        _scheduler->add(_wing.get());
    } else {
        _scheduler->remove(_wing.get());
        stopConjureLoop();
    }
}

// Stopping the hunt leaves a charge or a ray already under way to finish.
void Chasers::setHunting(bool hunting, bool immediate, double delay) {
    _hunting = hunting;
    if (hunting) {
        shoot(immediate, delay);
        return;
    }
    _scheduler->remove(&_shotInterval);
    stopConjureLoop();
}

void Chasers::shoot(bool immediate, double delay) {
    // The hunt may have ended since this call was scheduled, so the flag is checked again before a
    // new charge.
    if (!_hunting) {
        _scheduler->remove(&_shotInterval);
        return;
    }
    _raySource->setVisible(true);
    if (immediate) {
        _barBackground->setVisible(false);
        _barFill->setVisible(false);
        fire();
        return;
    }
    _barBackground->setVisible(true);
    _barFill->setVisible(true);
    setConjureProgress(0);
    // A tween without a target serves as a clock: its current time over the duration is the fill,
    // so halfway through the bar stands at 0.5.
    _conjureBar.reset(nullptr, CONJURE_RAY_DURATION);
    _conjureBar.setDelay(delay);
    _conjureBar.setOnUpdate([this] { setConjureProgress(_conjureBar.currentTime() / CONJURE_RAY_DURATION); });
    _conjureBar.setOnComplete([this] { fire(); });
    _scaledScheduler->add(&_conjureBar);
    startPulse();
    // An earlier loop is stopped before its handle is overwritten; afterwards nothing here could
    // reach it.
    stopConjureLoop();
    _conjureLoop = GameplayManager::instance().playSound(_conjureSound);
}

// The source swells and shrinks without end while the bar fills.
void Chasers::startPulse() {
    _raySource->setScale(SOURCE_REST_SCALE);
    _sourcePulse.reset(_raySource.get(), CONJURE_LOOP_DURATION);
    _sourcePulse.scaleTo(SOURCE_PULSE_SCALE);
    _sourcePulse.setReverse(true);
    // Having no end of its own, the pulse runs until fire(), standDown() or clean() removes it.
    _sourcePulse.setRepeatCount(0);
    _scheduler->add(&_sourcePulse);
}

// The fill shows the left part of its texture, cropped rather than squeezed.
void Chasers::setConjureProgress(double fraction) {
    _conjureProgress = std::clamp(fraction, 0.0, 1.0);
    // Vertices 1 and 3 are the right-hand corners. At 0.25 they show the texture up to a quarter,
    // and the width shrinks to a quarter too, so the picture keeps its proportions.
    _barFill->setTexCoords(1, _conjureProgress, 0);
    _barFill->setTexCoords(3, _conjureProgress, 1);
    _barFill->setWidth(_barFillWidth * _conjureProgress);
}

void Chasers::fire() {
    // Asked at the moment of firing, since the state of the run can change during the charge.
    if (!GameplayManager::instance().canShoot()) {
        standDown();
        return;
    }
    stopConjureLoop();
    _barFill->setVisible(false);
    // The pulse has to go before the firing scale is set, or its next step would overwrite that
    // scale.
    _scheduler->remove(&_sourcePulse);
    _raySource->setScale(SOURCE_FIRING_SCALE);
    // The chasers and the avatar stand in the same layer, so their heights compare directly.
    const bool hit = hits(y() + _captureRayClip->y(), GameplayManager::instance().playerAvatar().y());
    startRay(hit);
    // Sent after startRay(), so listeners find the ray already visible and at its final length.
    if (hit) dispatchEventWith(Constants::EVENT_CAPTURE_RAY_HIT, _captureRayClip.get());
    GameplayManager::instance().playSound(_captureRaySound);
}

// A charge that ends where no shot is allowed: everything of the cycle stops until the hunt is set again.
void Chasers::standDown() {
    _barFill->setVisible(false);
    _raySource->setVisible(false);
    _captureRayClip->setVisible(false);
    _scheduler->remove(&_shotInterval);
    _scheduler->remove(&_sourcePulse);
    _scheduler->remove(&_rayTimer);
    // The charge is the one tween here that lives on the scaled scheduler.
    _scaledScheduler->remove(&_conjureBar);
    stopConjureLoop();
}

bool Chasers::hits(double rayY, double playerY) {
    // The limit itself still counts as a hit, above or below the ray.
    return std::abs(rayY - playerY) <= HIT_DEVIATION_Y;
}

double Chasers::rayLength(bool hit, double rayX, double playerX) {
    // A ray starting at 300 with the player at 500 is 200 long; a player left of the start gives 0
    // instead of a negative width.
    return hit ? std::max(0.0, playerX - rayX) : MISSED_RAY_LENGTH;
}

void Chasers::startRay(bool hit) {
    // The clip's place is relative to the machine, so the machine's x is added before comparing
    // with the player's.
    _captureRayClip->setWidth(rayLength(hit, x() + RAY_X, GameplayManager::instance().playerAvatar().x()));
    // The power-up is looked up only for a hit; a miss keeps the normal duration.
    const bool rescued = hit && PowerUpManager::instance().isPowerUpActive(Constants::POWER_UP_SECOND_CHANCE);
    _rayTimer.reset(nullptr, rescued ? RAY_DURATION_RESCUED : RAY_DURATION);
    _rayTimer.setOnComplete([this] { endShot(); });
    // The clip is reused for each shot, so it is rewound before it shows again.
    _captureRayClip->setCurrentFrame(0);
    _captureRayClip->setVisible(true);
    _scheduler->add(_captureRayClip.get());
    _scheduler->add(&_rayTimer);
}

void Chasers::endShot() {
    _raySource->setVisible(false);
    _captureRayClip->setVisible(false);
    _scheduler->remove(_captureRayClip.get());
    // Either flag may have been cleared while the ray was out; the cycle then ends here.
    if (_enabled && _hunting) {
        _shotInterval.reset(nullptr, SHOOT_INTERVAL);
        _shotInterval.setOnComplete([this] { shoot(); });
        _scheduler->add(&_shotInterval);
    }
    // Sent last, so a listener that stops the hunt finds the new interval already scheduled and
    // removes it.
    dispatchEventWith(Constants::EVENT_CAPTURE_RAY_FINISHED_FIRING);
}

void Chasers::laugh() {
    _scheduler->add(_captainLaugh.get());
    _scheduler->add(_ladyLaugh.get());
    GameplayManager& run = GameplayManager::instance();
    run.playSound(_captainLaughSound);
    run.playSound(_ladyLaughSound);
}

// Takes the clips and tweens listed here off their schedulers, so that no pending callback carries
// the cycle on.
void Chasers::clean() {
    _enabled = _hunting = false;
    for (MovieClip* clip : {_captainLaugh.get(), _ladyLaugh.get(), _wing.get()}) _scheduler->remove(clip);
    for (platform::scene::Tween* timer : {&_shotInterval, &_sourcePulse, &_rayTimer}) _scheduler->remove(timer);
    _scaledScheduler->remove(&_conjureBar);
}

void Chasers::stopConjureLoop() {
    // Callers come here whether or not a charge is sounding, so an empty handle is a normal case.
    if (!_conjureLoop) return;
    GameplayManager::instance().cleanSound(_conjureLoop);   // out of the pause tree, stopped
    _conjureLoop.reset();
}

}   // namespace tidewhistle
