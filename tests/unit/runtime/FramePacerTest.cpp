#include "platform/runtime/FramePacer.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>

namespace platform::runtime {

// Vsync holds presents to the display's refresh, so the limiter waits only for frame rates slower than that, and
// always where there is no vsync; on the virtual clock it never waits.
TEST(FramePacer, LimitsOnlyWhatVsyncDoesNotPace) {
    struct Case {
        double vsync, frameRate;
        bool limits;
    };
    for (const Case& c : {Case{0, 60, true}, Case{60, 60, false}, Case{59.94, 60, false}, Case{60, 120, false},
                          Case{60, 30, true}, Case{120, 60, true}}) {
        Singletons::destroyAll();
        Clock::instance().startReal();
        FramePacer pacer(Clock::instance());
        pacer.setFrameRate(c.frameRate);
        pacer.setVsyncRate(c.vsync);
        EXPECT_EQ(pacer.limits(), c.limits) << c.frameRate << " fps at " << c.vsync << " Hz";
        Clock::instance().startVirtual();
        EXPECT_FALSE(pacer.limits());
    }
    Singletons::destroyAll();
}

}   // namespace platform::runtime
