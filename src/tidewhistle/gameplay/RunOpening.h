#pragma once
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/display/ClipGroup.h"

#include <functional>
#include <memory>

namespace platform::scene {
class AnimationScheduler;
class DisplayObjectContainer;
}   // namespace platform::scene

namespace tidewhistle {

// The start of a run without a head start: the start platform on the water, with the pirate captain and the
// voodoo lady running after the character along its deck until they stop at its end, catch their breath and go.
class RunOpening final {
public:
    RunOpening();

    // The platform and both chasers into the layer at their start; the deck's height in world units.
    double place(platform::scene::DisplayObjectContainer& actionLayer);
    // The chasers run; `arrived` is called when they stop at the end of the deck, before they catch their breath.
    void run(platform::scene::AnimationScheduler& scheduler, std::function<void()> arrived);
    void leave();   // the platform and the chasers out of the layer

    static constexpr double DECK_DEPTH = 90;   // the deck lies this far below the platform's top edge
    static constexpr double WALK_END_X = 550;
    static constexpr double CHASE_DURATION = 2.8;
    static constexpr double BREATH_DURATION = 2;

private:
    void onArrived();

    std::unique_ptr<platform::scene::Image> _startPlatform;
    std::unique_ptr<platform::scene::MovieClip> _captainRunClip;
    std::unique_ptr<platform::scene::MovieClip> _captainStandClip;
    ClipGroup _pirateCaptainRun;
    std::unique_ptr<platform::scene::MovieClip> _voodooLadyRun;
    platform::scene::Tween _captainTween;
    platform::scene::Tween _ladyTween;
    platform::scene::AnimationScheduler* _scheduler = nullptr;
    std::function<void()> _arrived;
};

}   // namespace tidewhistle
