/*
 * Runs the whole framework on a headless device with a scripted tilt and checks which samples a
 * listener hears, and on which frames. runTilts() writes the script, starts the runtime, registers
 * a Listener, runs the frames and hands back what was heard. Each run ends by destroying the
 * singletons, so several devices can be tried in one test.
 */
#include "ostrane/Accelerometer.h"
#include "EmptyFramework.h"
#include "ostrane/Ostrane.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Singletons.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ostrane::Accelerometer;

namespace {

// Writes down each sample with its frame; after `limit` samples it stops listening.
struct Listener {
    void onUpdate(platform::scene::Event& event) {
        const auto* sample = event.data<Accelerometer::Sample>();
        heard.push_back(fmt::format("{}:{}", platform::runtime::Runtime::instance().frame(), sample->accelerationX));
        // The listener removes itself while its own event is being delivered, so this also covers
        // removal during dispatch.
        if (static_cast<int>(heard.size()) == limit)
            Accelerometer::instance().removeEventListener(Accelerometer::EVENT_ACCELEROMETER_UPDATE, this,
                                                          &Listener::onUpdate);
    }
    int limit = 0;
    std::vector<std::string> heard;
};

struct Samples {
    bool supported;
    std::vector<std::string> heard;
};

// The framework on a headless device of the profile for 9 frames at 60 fps, with an input script that tilts; the
// listener asks for a sample every second frame.
Samples runTilts(const char* device, int limit) {
    testsupport::TemporaryDirectory folder;
    folder.write("input.txt", "3 tilt 0.25\n6 tilt -0.5\n");
    platform::runtime::RuntimeOptions options = ostrane::test::writeEmptyFramework(folder, device);
    options.frames = 9;
    options.inputFile = folder.path() / "input.txt";
    // If either init fails, this value is returned as it is: not supported and nothing heard.
    Samples run{false, {}};
    auto& runtime = platform::runtime::Runtime::instance();
    if (runtime.init(options) && ostrane::Ostrane::instance().init(runtime, "en")) {
        Accelerometer& accelerometer = Accelerometer::instance();
        run.supported = accelerometer.isSupported();
        Listener listener{limit, {}};
        accelerometer.addEventListener(Accelerometer::EVENT_ACCELEROMETER_UPDATE, &listener, &Listener::onUpdate);
        // 1000 / 30 is about 33.3 ms, two frames of 16.7 ms, so samples fall on frames 1, 3, 5, 7
        // and 9.
        accelerometer.setRequestedUpdateInterval(1000.0 / 30);
        runtime.run(ostrane::Ostrane::instance());
        run.heard = listener.heard;
    }
    platform::runtime::Singletons::destroyAll();
    return run;
}

}   // namespace

TEST(Accelerometer, TheScriptsTiltReachesTheListenersAtTheRequestedIntervalUntilTheyLeave) {
    // A limit of 99 cannot be reached in 9 frames, so this listener stays to the end.
    const Samples phone = runTilts("android-small", 99);
    EXPECT_TRUE(phone.supported);
    // The tilt set for frame 3 is heard on that frame, while the one for frame 6 waits for the
    // next sample on frame 7.
    EXPECT_EQ(phone.heard, (std::vector<std::string>{"1:0", "3:0.25", "5:0.25", "7:-0.5", "9:-0.5"}));

    EXPECT_EQ(runTilts("ipad", 2).heard, (std::vector<std::string>{"1:0", "3:0.25"})) << "removed, it hears no more";

    const Samples desktop = runTilts("desktop", 99);
    EXPECT_FALSE(desktop.supported);
    EXPECT_TRUE(desktop.heard.empty());
}
