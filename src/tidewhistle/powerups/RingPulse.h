#pragma once
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/powerups/LookImages.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tidewhistle {

// The look of the magnet, the multiplier and the second chance: two rings centred on the player, B half a second
// behind A, each pass taking a ring from its start scale and alpha to the end ones in a second, turned at random.
class RingPulse {
public:
    // How one kind's rings pass: the scale they are made at, where each pass starts and where it ends.
    struct Pass {
        double imageScale;
        double startScaleA, startScaleB, endScale;
        double startAlpha, endAlpha;
    };

    static constexpr double PASS_SECONDS = 1;
    static constexpr double DELAY_B = 0.5;   // before ring B's first pass
    static constexpr double IMAGE_ALPHA = 0.99;

    explicit RingPulse(const Pass& pass) : _pass(pass) {}

    // Rings A and B for each look (PowerUp::lookTextures), and the container they are shown in, which takes no
    // touches: the power-up's look, to be kept by the power-up as long as the rings.
    std::unique_ptr<platform::scene::DisplayObjectContainer> build(const std::vector<std::string>& textures);
    void show(std::size_t index);   // the container holds that look's A, then B, and nothing else
    void start();                   // from the start of a pass, without end
    void stop();
    void advance(double seconds);   // the passes, on the clock the kind runs them on

private:
    struct Ring {
        LookImages images;
        platform::scene::Image* shown = nullptr;
        platform::scene::Tween tween;
        double startScale = 0;
    };

    void restart(Ring& ring, double delay);
    void rewind(Ring& ring);   // back to the start of a pass, turned anew

    Pass _pass;
    std::array<Ring, 2> _rings;
    platform::scene::AnimationScheduler _scheduler;
    platform::scene::DisplayObjectContainer* _container = nullptr;   // the power-up's look; not owned
};

}   // namespace tidewhistle
