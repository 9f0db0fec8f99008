/*
 * Builds the bird clips, hands them to a layer and keeps them crossing the camera's view. start()
 * has to come before any crossing, since it stores the scheduler and the camera that cross() uses.
 * From then on each bird's finished tween calls cross() again, so the camera and this object must
 * outlive the running tweens.
 */
#include "tidewhistle/gameplay/BackgroundBirds.h"

#include "ostrane/UniformRandom.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/gameplay/Camera.h"

namespace tidewhistle {

namespace {
constexpr std::array<int, BackgroundBirds::COUNT> FIRST_FRAMES = {0, 3, 5};   // so they do not flap in step
constexpr double CROSSING_HALF_SPAN = 1536;   // a crossing starts this far right of the view's centre, ends as far left
constexpr double LOWEST_SCALE = 0.7;
constexpr double HIGHEST_Y = 20;
constexpr double HEIGHT_RANGE = 380;
constexpr double SHORTEST_CROSSING = 12;   // seconds
constexpr double CROSSING_RANGE = 5;
}   // namespace

BackgroundBirds::BackgroundBirds() {
    for (Bird& bird : _birds) {
        bird.clip = ClipFactory::instance().createObject("CLIP_BIRD_FLY");
        bird.clip->setTouchable(false);
    }
}

void BackgroundBirds::addTo(platform::scene::DisplayObjectContainer& layer) {
    for (auto bird = _birds.rbegin(); bird != _birds.rend(); ++bird) layer.addChild(bird->clip.get());
}

void BackgroundBirds::start(platform::scene::AnimationScheduler& scheduler, const Camera& camera) {
    _scheduler = &scheduler;
    _camera = &camera;
    // A wished frame past the clip's end is cut to its last one: with four frames the third bird
    // starts at 3, not 5.
    for (std::size_t i = 0; i < _birds.size(); ++i)
        _birds[i].clip->setCurrentFrame(std::min(FIRST_FRAMES[i], _birds[i].clip->numFrames() - 1));
    for (auto bird = _birds.rbegin(); bird != _birds.rend(); ++bird) {
        scheduler.add(bird->clip.get());
        cross(*bird);
    }
}

void BackgroundBirds::cross(Bird& bird) {
    ostrane::UniformRandom& random = ostrane::UniformRandom::instance();
    bird.clip->setScale(LOWEST_SCALE + (1 - LOWEST_SCALE) * random.getNumber());
    const double y = HIGHEST_Y + HEIGHT_RANGE * random.getNumber();
    // Both ends are fixed from the target at this moment: at target 2000 the bird flies from 3536
    // to 464, however the camera moves meanwhile.
    bird.clip->setPosition(_camera->targetX() + CROSSING_HALF_SPAN, y);
    bird.tween.reset(bird.clip.get(), SHORTEST_CROSSING + CROSSING_RANGE * random.getNumber());
    bird.tween.moveTo(_camera->targetX() - CROSSING_HALF_SPAN, y);
    bird.tween.setOnComplete([this, &bird] { cross(bird); });
    _scheduler->add(&bird.tween);
}

}   // namespace tidewhistle
