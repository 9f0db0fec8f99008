/*
 * Runs the network monitor against a local HTTP server and checks which status it announces. For
 * each case the server's address is put into the settings, the monitor is started, and the main
 * thread's queue is drained until an event arrives. The settings and the monitor are shared by the
 * whole process, so both are put back before the test ends.
 */
#include "tidewhistle/net/NetworkMonitor.h"

#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/Singletons.h"
#include "support/LocalHttpServer.h"
#include "support/TemporaryDirectory.h"
#include "tidewhistle/Constants.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using tidewhistle::NetworkMonitor;
using tidewhistle::testing::LocalHttpServer;

namespace {

// Builds the settings with the probe address replaced, as a private settings file would.
void useProbeAddress(const std::string& url) {
    // The file is found through TIDEWHISTLE_SETTINGS, which is set just for the init call, so a
    // later init goes by the assets alone.
    const testsupport::TemporaryDirectory folder("tw-probe");
    const auto file =
        folder.write("probe.xml", "<settings><setting name=\"NETWORK_PROBE_URL\" value=\"" + url + "\"/></settings>");
    ::setenv("TIDEWHISTLE_SETTINGS", file.c_str(), 1);
    std::string error;
    ASSERT_TRUE(tidewhistle::Constants::init(TW_SOURCE_DIR "/assets", error)) << error;
    ::unsetenv("TIDEWHISTLE_SETTINGS");
}

// Keeps the types in order of arrival, so a test sees both which status came and whether it came
// more than once.
struct Heard {
    std::vector<std::string> events;
    void onEvent(platform::scene::Event& event) { events.emplace_back(event.type()); }
};

// Runs the main thread's queue until the monitor has announced a status (the probe answers within seconds).
void waitForStatus(const Heard& heard) {
    // Waits at most about 1000 x 10 ms = 10 s. Running out of time is no failure here; the
    // caller's comparison then finds an empty list.
    for (int i = 0; i < 1000 && heard.events.empty(); ++i) {
        platform::runtime::MainThreadQueue::instance().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}   // namespace

TEST(NetworkMonitor, AnnouncesWhatTheProbeOfTheSettingsAddressFinds) {
    struct Case {
        std::string name;
        int status;
        bool closePort, available;
    };
    const Case cases[] = {
        {"a server that answers", 200, false, true},
        {"an error status", 503, false, false},
        {"a port nobody listens on", 200, true, false},
    };
    for (const Case& c : cases) {
        LocalHttpServer server(c.status);
        useProbeAddress(server.url());
        // The address was taken while the server was up, so it stays well formed and merely has no
        // listener any more.
        if (c.closePort) server.close();

        NetworkMonitor& monitor = NetworkMonitor::instance();
        Heard heard;
        monitor.addEventListener(NetworkMonitor::EVENT_ON_NETWORK_AVAILABLE, &heard, &Heard::onEvent);
        monitor.addEventListener(NetworkMonitor::EVENT_ON_NETWORK_NOT_AVAILABLE, &heard, &Heard::onEvent);
        EXPECT_FALSE(monitor.networkAvailable()) << c.name;
        monitor.start();
        // A second start must not lead to a second announcement: the list below has to hold
        // exactly one event.
        monitor.start();
        waitForStatus(heard);
        monitor.stop();

        const std::string expected(c.available ? NetworkMonitor::EVENT_ON_NETWORK_AVAILABLE
                                               : NetworkMonitor::EVENT_ON_NETWORK_NOT_AVAILABLE);
        EXPECT_EQ(heard.events, std::vector<std::string>{expected}) << c.name;
        EXPECT_EQ(monitor.networkAvailable(), c.available) << c.name;
        // The monitor has &heard registered as a listener, so it goes before heard leaves scope;
        // the next case then gets a new monitor in its initial state.
        platform::runtime::Singletons::destroyAll();
    }
    // Loads the settings without the replaced address, which would otherwise stay in force for
    // later tests in this process.
    std::string error;
    EXPECT_TRUE(tidewhistle::Constants::init(TW_SOURCE_DIR "/assets", error)) << error;
}
