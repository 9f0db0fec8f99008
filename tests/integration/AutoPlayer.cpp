#include "AutoPlayer.h"

#include "ostrane/Accelerometer.h"
#include "ostrane/Ostrane.h"
#include "platform/runtime/ApplicationListener.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Stage.h"
#include "tidewhistle/App.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/Chasers.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/level/RopePendulum.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/TokenGroup.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/tokens/Token.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using platform::runtime::TouchPhase;
using platform::scene::Point;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::PowerUpManager;
using tidewhistle::Rope;
using tidewhistle::RopeReach;
using tidewhistle::StageSection;

namespace {

// A press counts from 500 before the meet point and is caught from 120 before it: press well inside.
constexpr double PRESS_FROM_BEFORE_MEET = 450;
constexpr double PRESS_UNTIL_AFTER_MEET = 100;
// A hazard strikes within 150 of the player's centre; keep this much farther.
constexpr double SAFE_DISTANCE = 150 + 60;
constexpr double ARC_SAMPLE_STEP = 20;
constexpr double RELEASE_CANDIDATE_STEP = 0.03;
constexpr double LATEST_RELEASE_SHARE = 0.9;   // of the amplitude, on the forward swing
// A ground jump rises at 400 under a gravity of 300 at the running speed 460: it is down again after this time
// and this far on. The player jumps when running on would meet a gap this close, and lands this far from one.
constexpr double GROUND_JUMP_TIME = 2 * GameplayManager::RUN_JUMP_VELOCITY_Y / GameplayManager::Y_ACCELERATION_x05;
constexpr double GROUND_JUMP_LENGTH = GameplayManager::RUN_VELOCITY_X * GROUND_JUMP_TIME;
constexpr double GROUND_LAST_MOMENT = 40;
constexpr double GROUND_LANDING_MARGIN = 60;
constexpr double GROUND_ARC_SAMPLE = 0.05;
// The ray hits within 100 of its height; keep this much farther.
constexpr double RAY_SAFE_DISTANCE = tidewhistle::Chasers::HIT_DEVIATION_Y + 30;
// Flight: the heights tried inside the band, how far ahead hazards count, and the climb it can surely make.
constexpr double FLIGHT_MARGIN = 40;
constexpr double FLIGHT_HEIGHT_STEP = 20;
constexpr double FLIGHT_LOOK_BEHIND = 200;
constexpr double FLIGHT_LOOK_AHEAD = 1500;
constexpr double FLIGHT_SURE_SLOPE = 0.45;
constexpr double FLIGHT_SAFE_GAP = SAFE_DISTANCE + 40;
constexpr double FLIGHT_STEER_RANGE = 150;   // full tilt this far from the chosen height
constexpr double FLIGHT_MAX_TILT = 0.85;
// Against a charged ray: the climb or dive per second it can surely make, how fast the machine closes the gap to the
// player's height (a share per second), and the steps of the prediction.
constexpr double FLIGHT_SURE_SPEED = 300;
constexpr double CHASERS_FOLLOW_RATE = 1;
constexpr int RAY_PREDICTION_STEPS = 10;
constexpr double RAY_DIVE_TIME = 1;

bool isRunType(int type) {
    return type == Constants::SECTION_TYPE_RUN || type == Constants::SECTION_TYPE_RUN_CHASED;
}

bool isFlyType(int type) {
    return type == Constants::SECTION_TYPE_FLY || type == Constants::SECTION_TYPE_FLY_CHASED;
}

// Calls f with every hazard of the section.
template <typename F>
void forEachHazard(const StageSection* section, F f) {
    if (!section) return;
    for (const tidewhistle::TokenGroup* group : section->tokenGroups())
        for (const tidewhistle::Token* token : group->tokens())
            if (token->targetType() == Constants::TOKEN_TYPE_HAZARD) f(*token);
}

Point worldPoint(const StageSection& section, const Point& local) {
    return {section.position().x + local.x, section.position().y + local.y};
}

}   // namespace

AutoPlayer::AutoPlayer(tidewhistle::App& app) : _app(app) {}

void AutoPlayer::releaseAlwaysAt(double angle, int ropesToCatch) {
    _fixedReleaseAngle = angle;
    _ropesToCatch = ropesToCatch;
}

void AutoPlayer::play() {
    GameplayManager& run = GameplayManager::instance();
    if (_tapping) {
        release();
        _tapping = false;
    }
    if (_buttonTap) {
        _app.onTouch(TouchPhase::Ended, _buttonTap->x, _buttonTap->y);
        _buttonTap.reset();
    }
    record(run.currentSection());
    useStock(run);
    const int state = run.playState();
    if (state == GameplayManager::STATE_JUMPING) {
        reachForRope(run);
    } else if (state == GameplayManager::STATE_GRABBING) {
        hangOn(run);
    } else if (state == GameplayManager::STATE_RUNNING || state == GameplayManager::STATE_RUNNING_CHASED) {
        runOnGround(run);
    } else if (run.isMounted()) {
        fly(run);
    }
}

// Spends what the player holds in stock, one tap at a time between the run's own touches: the boost on the way
// to a rope, which it then plays by itself, the others as soon as their buttons take a tap.
void AutoPlayer::useStock(GameplayManager& run) {
    if (_held || _tapping || run.died()) return;
    for (const auto& powerUp : PowerUpManager::instance().powerUps()) {
        if (!powerUp || powerUp->enabled() || powerUp->consumableQuantity() <= 0) continue;
        if (powerUp->id() == Constants::POWER_UP_BOOST && run.playState() != GameplayManager::STATE_JUMPING) continue;
        const std::optional<SDL_FPoint> button = _app.locateTouchable("powerUpButton" + std::to_string(powerUp->id()));
        if (!button) continue;
        _app.onTouch(TouchPhase::Began, button->x, button->y);
        _buttonTap = button;
        return;
    }
}

void AutoPlayer::record(const StageSection* current) {
    if (!current || (!_course.empty() && _course.back().id == current->id())) return;
    _course.push_back({current->id(), current->type(), current->buildId()});
    _types.insert(current->type());
}

// In the air toward a rope: one press inside the grab window, held until the rope is let go of.
void AutoPlayer::reachForRope(GameplayManager& run) {
    const Rope* rope = run.targetRope();
    if (!rope || !run.targetSection() || run.targetSection()->type() != Constants::SECTION_TYPE_SWING) return;
    _grabAngle = rope->currentAngle();
    if (_held || _ropesToCatch == 0) return;
    const double x = run.playerAvatar().x();
    const double meetX = run.meetPoint().x;
    if (x >= meetX - PRESS_FROM_BEFORE_MEET && x <= meetX + PRESS_UNTIL_AFTER_MEET) press();
}

// On a rope: let go on the forward swing at the angle planned when it was caught.
void AutoPlayer::hangOn(GameplayManager& run) {
    const Rope* rope = run.currentRope();
    if (!rope) return;
    if (_plannedRope != rope) {
        _plannedRope = rope;
        _plannedAngle = _fixedReleaseAngle ? *_fixedReleaseAngle : chooseReleaseAngle(run);
        if (_ropesToCatch > 0) --_ropesToCatch;
    }
    if (!_held) {
        press();   // caught without a press of its own (the boost): hold on, so that a release lets go
        return;
    }
    if (rope->angularDifferential() > 0 && rope->currentAngle() <= _plannedAngle) {
        release();
        _plannedRope = nullptr;
    }
}

// On the ground: jump when running on would meet a gap or a hazard and a jump now clears them, when there is no
// more room to wait, or when a jump now takes the player out of the way of the capture ray about to fire.
void AutoPlayer::runOnGround(GameplayManager& run) {
    const StageSection* section = run.currentSection();
    if (!section || !isRunType(section->type()) || run.playerVelocity().y != 0 || _held) return;
    const double x = run.playerAvatar().x();
    const bool cornered = obstacleAhead(run, x, x + GROUND_LAST_MOMENT);
    const bool clears = obstacleAhead(run, x, x + GROUND_JUMP_LENGTH) && jumpIsSafe(run, x);
    const bool dodges = jumpDodgesRay(run) && jumpIsSafe(run, x);
    if (!cornered && !clears && !dodges) return;
    press();
    _tapping = true;
}

// Whether a gap or a hazard on the running line begins between the two places.
bool AutoPlayer::obstacleAhead(GameplayManager& run, double from, double to) const {
    const StageSection* section = run.currentSection();
    bool found = false;
    for (const platform::scene::Rectangle& zone : section->deathZones()) {
        const double left = section->position().x + zone.x;
        found = found || (left + zone.width > from && left < to);
    }
    const double y = run.playerAvatar().y();
    forEachHazard(section, [&](const tidewhistle::Token& hazard) {
        const double dy = std::abs(hazard.y() - y);
        if (dy >= SAFE_DISTANCE) return;
        const double reach = std::sqrt(SAFE_DISTANCE * SAFE_DISTANCE - dy * dy);
        found = found || (hazard.x() + reach > from && hazard.x() - reach < to);
    });
    return found;
}

// A jump from here: its arc keeps away from the hazards and it lands clear of the gaps.
bool AutoPlayer::jumpIsSafe(GameplayManager& run, double x) const {
    const double y = run.playerAvatar().y();
    for (double t = 0; t <= GROUND_JUMP_TIME; t += GROUND_ARC_SAMPLE)
        if (hazardDistance(run, {x + GameplayManager::RUN_VELOCITY_X * t, y - jumpHeight(t)}) < SAFE_DISTANCE)
            return false;
    const double landing = x + GROUND_JUMP_LENGTH;
    return !obstacleAhead(run, landing - GROUND_LANDING_MARGIN, landing + GROUND_LANDING_MARGIN);
}

// Whether a jump now takes the player out of the charged ray's reach when it fires.
bool AutoPlayer::jumpDodgesRay(GameplayManager& run) const {
    const std::optional<double> rayY = chargingRayHeight(run);
    if (!rayY) return false;
    const double y = run.playerAvatar().y();
    const bool hitStanding = std::abs(*rayY - y) <= RAY_SAFE_DISTANCE;
    const bool hitJumping = std::abs(*rayY - (y - jumpHeight(firesIn(run)))) <= RAY_SAFE_DISTANCE;
    return hitStanding && !hitJumping;
}

// How far inside the ray's reach the player is when the charge fires, flying toward the candidate height and, for
// the charge's last second, diving toward the band's bottom. The machine follows the player's height at its own pace
// with its ray 80 above its middle, so a dive under way when it fires leaves the ray above the player.
double AutoPlayer::rayDanger(GameplayManager& run, double candidate, double bottom) {
    const double time = firesIn(run);
    Heights heights{run.playerAvatar().y(), run.chasers().y()};
    if (time > RAY_DIVE_TIME) {
        heights = followFlight(heights, candidate, time - RAY_DIVE_TIME);
        heights = followFlight(heights, bottom, RAY_DIVE_TIME);
    } else {
        heights = followFlight(heights, candidate, time);
    }
    return std::max(0.0,
                    RAY_SAFE_DISTANCE - std::abs(heights.player - (heights.chasers + tidewhistle::Chasers::RAY_Y)));
}

// The player's and the machine's heights after a flight toward the target for the time.
AutoPlayer::Heights AutoPlayer::followFlight(Heights heights, double target, double time) {
    const double step = time / RAY_PREDICTION_STEPS;
    for (int i = 0; i < RAY_PREDICTION_STEPS; ++i) {
        heights.player += std::clamp(target - heights.player, -FLIGHT_SURE_SPEED * step, FLIGHT_SURE_SPEED * step);
        heights.chasers += (heights.player - heights.chasers) * std::min(1.0, CHASERS_FOLLOW_RATE * step);
    }
    return heights;
}

// The scaled time until the charge under way fires.
double AutoPlayer::firesIn(GameplayManager& run) {
    return (1 - run.chasers().conjureProgress()) * tidewhistle::Chasers::CONJURE_RAY_DURATION;
}

// The height of the ray that the machine is charging, in the world layer; none while it does not charge.
std::optional<double> AutoPlayer::chargingRayHeight(GameplayManager& run) const {
    const tidewhistle::Chasers& chasers = run.chasers();
    if (!chasers.enabled() || !chasers.hunting() || chasers.firing() || chasers.conjureProgress() >= 1)
        return std::nullopt;
    return chasers.y() + tidewhistle::Chasers::RAY_Y;
}

// The height of a ground jump above its start after t seconds of the scaled clock, 0 once it is down.
double AutoPlayer::jumpHeight(double t) {
    if (t <= 0 || t >= GROUND_JUMP_TIME) return 0;
    return GameplayManager::RUN_JUMP_VELOCITY_Y * t - GameplayManager::Y_ACCELERATION_x05 / 2 * t * t;
}

// On the mount: the tilt on a phone, the touch's height on the desktop, steers toward a height of the band that keeps
// away from the hazards ahead and from the height of a ray being charged.
void AutoPlayer::fly(GameplayManager& run) {
    const double y = run.playerAvatar().y();
    const double tilt = std::clamp((flightHeight(run) - y) / FLIGHT_STEER_RANGE, -FLIGHT_MAX_TILT, FLIGHT_MAX_TILT);
    if (ostrane::Accelerometer::instance().isSupported())
        platform::runtime::Runtime::instance().accelerometer().setTilt(-tilt /
                                                                       GameplayManager::ACCELEROMETER_SCALE_FACTOR);
    else
        hover(static_cast<float>(stageHeight() / 2 * (1 + tilt)));
}

double AutoPlayer::flightHeight(GameplayManager& run) const {
    const double x = run.playerAvatar().x();
    const double y = run.playerAvatar().y();
    const double top = GameplayManager::FLIGHT_UPPER_LIMIT + FLIGHT_MARGIN;
    const double bottom = GameplayManager::FLIGHT_LOWER_LIMIT - FLIGHT_MARGIN;
    const double middle = (top + bottom) / 2;
    const bool charging = chargingRayHeight(run).has_value();
    double best = std::clamp(y, top, bottom);
    double bestScore = std::numeric_limits<double>::infinity();
    for (double candidate = top; candidate <= bottom; candidate += FLIGHT_HEIGHT_STEP) {
        double nearest = std::numeric_limits<double>::infinity();
        const auto consider = [&](const tidewhistle::Token& hazard) {
            const double dx = hazard.x() - x;
            if (dx < -FLIGHT_LOOK_BEHIND || dx > FLIGHT_LOOK_AHEAD) return;
            const double reach = FLIGHT_SURE_SLOPE * std::max(dx, 0.0);
            const double there = y + std::clamp(candidate - y, -reach, reach);
            nearest = std::min(nearest, std::abs(there - hazard.y()));
        };
        forEachHazard(run.currentSection(), consider);
        forEachHazard(run.targetSection(), consider);
        double danger = std::max(0.0, FLIGHT_SAFE_GAP - nearest);
        if (charging) danger += rayDanger(run, candidate, bottom);
        const double score = 100 * danger + 0.1 * std::abs(candidate - y) + 0.05 * std::abs(candidate - middle);
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

double AutoPlayer::chooseReleaseAngle(GameplayManager& run) const {
    const Rope* rope = run.currentRope();
    const double amplitude = rope->startAngle();
    double best = -amplitude / 3;
    double bestClearance = -1;
    for (double angle = -amplitude / 3; angle >= -LATEST_RELEASE_SHARE * amplitude; angle -= RELEASE_CANDIDATE_STEP) {
        const std::optional<RopeReach::Jump> jump = jumpAt(run, angle);
        if (!jump) continue;
        const double clearance = clearanceOf(run, *jump);
        if (clearance >= SAFE_DISTANCE) return angle;
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = angle;
        }
    }
    return best;
}

// As the run solves it: the avatar's place on the rope at that angle, the hold's launch angle from the grab angle,
// and the meet point for the rope end's horizontal speed there.
std::optional<RopeReach::Jump> AutoPlayer::jumpAt(GameplayManager& run, double angle) const {
    const Rope* rope = run.currentRope();
    const StageSection* target = run.targetSection();
    if (!rope || !target) return std::nullopt;
    Point end;
    rope->getGrabPointAtAngle(-angle, end);
    const Point jumpPoint{end.x + GameplayManager::PLAYER_GRAB_STANCE_ADJUSTMENT_X * std::cos(angle) -
                              GameplayManager::PLAYER_GRAB_STANCE_ADJUSTMENT_Y * std::sin(angle),
                          end.y + GameplayManager::PLAYER_GRAB_STANCE_ADJUSTMENT_X * std::sin(angle) +
                              GameplayManager::PLAYER_GRAB_STANCE_ADJUSTMENT_Y * std::cos(angle)};
    const double amplitude = rope->startAngle();
    const double share =
        std::max(GameplayManager::MIN_RELEASE_FRACTION, -(angle - _grabAngle) / (amplitude + _grabAngle));
    const double lowest = rope->minValidReleaseAngle();
    double launch = std::min(GameplayManager::ROPE_EXIT_JUMP_ANGLE_LIMIT, lowest + share * (amplitude - lowest));
    double vx = tidewhistle::RopePendulum(rope->lengthToGrabPoint()).speedAt(angle) * std::cos(angle);
    Point meet;
    const Rope* next = run.targetRope();
    if (target->type() == Constants::SECTION_TYPE_SWING && next) {
        const double vmax = next->maximumVelocity();
        vx = std::clamp(vx, GameplayManager::ROPE_MEET_VELOCITY_MIN_FACTOR * vmax,
                        GameplayManager::ROPE_MEET_VELOCITY_MAX_FACTOR * vmax);
        next->getGrabPointAtAngle(-next->getAngleAtVelocityX(vx), meet);
    } else if (isFlyType(target->type())) {
        meet = Point{target->position().x, jumpPoint.y};
        launch = GameplayManager::JUMP_FROM_GROUND_OR_ROPES_TO_MOUNT_ANGLE;
    } else if (isRunType(target->type()) && target->ground().size() > GameplayManager::GROUND_START_INDEX) {
        meet = worldPoint(*target, target->ground()[GameplayManager::GROUND_START_INDEX]);
    } else {
        return std::nullopt;
    }
    if (meet.x <= jumpPoint.x + 1) return std::nullopt;
    return RopeReach::Jump{jumpPoint, launch, meet};
}

double AutoPlayer::clearanceOf(GameplayManager& run, const RopeReach::Jump& jump) const {
    double clearance = std::numeric_limits<double>::infinity();
    for (double x = jump.jumpPoint.x; x <= jump.meetPoint.x; x += ARC_SAMPLE_STEP)
        clearance = std::min(clearance, hazardDistance(run, {x, jump.yAt(x)}));
    return clearance;
}

double AutoPlayer::hazardDistance(GameplayManager& run, const Point& point) const {
    double nearest = std::numeric_limits<double>::infinity();
    const auto consider = [&](const tidewhistle::Token& hazard) {
        nearest = std::min(nearest, std::hypot(hazard.x() - point.x, hazard.y() - point.y));
    };
    forEachHazard(run.currentSection(), consider);
    forEachHazard(run.targetSection(), consider);
    return nearest;
}

void AutoPlayer::press() {
    _app.onTouch(TouchPhase::Began, stageWidth() / 2, stageHeight() / 2);
    _held = true;
}

void AutoPlayer::release() {
    _app.onTouch(TouchPhase::Ended, stageWidth() / 2, stageHeight() / 2);
    _held = false;
}

void AutoPlayer::hover(float y) {
    _app.onTouch(_held ? TouchPhase::Moved : TouchPhase::Hover, stageWidth() / 2, y);
}

float AutoPlayer::stageWidth() const {
    return static_cast<float>(ostrane::Ostrane::instance().stage().stageWidth());
}

float AutoPlayer::stageHeight() const {
    return static_cast<float>(ostrane::Ostrane::instance().stage().stageHeight());
}
