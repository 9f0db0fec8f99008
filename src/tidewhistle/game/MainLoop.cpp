/*
 * Subtracts the step length from the frame's elapsed time until it runs out or the limit is
 * reached.
 */
#include "tidewhistle/game/MainLoop.h"

namespace tidewhistle {

MainLoop::Frame MainLoop::cut(double elapsedSeconds, double stepLength) {
    Frame frame;
    double remaining = elapsedSeconds;
    for (int count = MAX_UPDATE_STEPS; remaining > 0 && count > 0; --count) {
        remaining -= stepLength;
        SubStep& subStep = frame.subSteps[frame.count++];
        subStep.length = remaining >= 0 ? stepLength : stepLength + remaining;
        // For 25 ms in 10 ms steps the lengths are 10, 10 and 5, and the last two are both
        // flagged.
        subStep.lastSubStep = remaining - stepLength <= 0 || count - 1 <= 0;
    }
    return frame;
}

}   // namespace tidewhistle
