#pragma once
#include <array>

namespace tidewhistle {

// Cuts one frame's elapsed time into the fixed sub-steps that advance the game: full steps of the step length
// and a shorter last one for the rest, at most MAX_UPDATE_STEPS of them; time beyond that is dropped.
class MainLoop final {
public:
    static constexpr int MAX_UPDATE_STEPS = 10;

    struct SubStep {
        double length = 0;
        // Set when at most one step length of the frame is left after this sub-step, and on the last one the
        // limit allows: the sub-steps on which the once-per-frame work of the run is done.
        bool lastSubStep = false;
    };

    // The sub-steps of one frame, in order; nothing is allocated.
    struct Frame {
        std::array<SubStep, MAX_UPDATE_STEPS> subSteps{};
        int count = 0;

        const SubStep* begin() const { return subSteps.data(); }
        const SubStep* end() const { return subSteps.data() + count; }
    };

    MainLoop() = delete;

    static Frame cut(double elapsedSeconds, double stepLength);
    // One frame at the given rate lasts a millisecond longer than a full step.
    static double stepLengthFor(double framesPerSecond) { return 1 / framesPerSecond - 0.001; }
};

}   // namespace tidewhistle
