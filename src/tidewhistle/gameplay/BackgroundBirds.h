#pragma once
#include "platform/scene/MovieClip.h"
#include "platform/scene/Tween.h"

#include <array>
#include <memory>

namespace platform::scene {
class AnimationScheduler;
class DisplayObjectContainer;
}   // namespace platform::scene

namespace tidewhistle {

class Camera;

// The three gulls that cross the sky from the right of the view to its left, each again and again at a fresh
// size, height and pace.
class BackgroundBirds final {
public:
    BackgroundBirds();

    void addTo(platform::scene::DisplayObjectContainer& layer);   // last bird first
    // Each bird at its own frame, flapping on the scheduler, starting a crossing of the camera's view.
    void start(platform::scene::AnimationScheduler& scheduler, const Camera& camera);

    static constexpr int COUNT = 3;

private:
    struct Bird {
        std::unique_ptr<platform::scene::MovieClip> clip;
        platform::scene::Tween tween;
    };
    void cross(Bird& bird);

    std::array<Bird, COUNT> _birds;
    platform::scene::AnimationScheduler* _scheduler = nullptr;
    const Camera* _camera = nullptr;
};

}   // namespace tidewhistle
