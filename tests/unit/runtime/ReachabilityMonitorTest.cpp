/*
 * Runs the monitor against a local HTTP server and checks which answers count as available and
 * when a status is reported. The monitor probes on its own worker and its reports arrive through
 * the main-thread queue, so a test sees them only while it drains that queue, which pumpUntil
 * does. The status list is therefore touched on the test's thread alone.
 */
#include "platform/runtime/ReachabilityMonitor.h"

#include "platform/runtime/MainThreadQueue.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace platform::runtime {
namespace {

using tidewhistle::testing::LocalHttpServer;

class ReachabilityMonitorTest : public ::testing::Test {
protected:
    void TearDown() override { Singletons::destroyAll(); }

    // Runs the main thread's queue like the frame loop does, until `done` or a generous deadline.
    template <class Done>
    bool pumpUntil(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::instance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, because the last drain may have met the condition just as the time ran
        // out.
        return done();
    }

    std::vector<bool> statuses;
    ReachabilityMonitor::StatusCallback record = [this](bool available) { statuses.push_back(available); };
};

TEST_F(ReachabilityMonitorTest, AnswerStatusesDecideAvailability) {
    struct Case {
        int status;
        bool available;
    };
    for (auto c : {Case{200, true}, Case{204, true}, Case{302, true}, Case{404, false}, Case{503, false}}) {
        LocalHttpServer server(c.status);
        // Without this the wait below would end at once on the previous case's answer.
        statuses.clear();
        ReachabilityMonitor monitor(server.url(), 30000, record);
        monitor.start();
        ASSERT_TRUE(pumpUntil([&] { return !statuses.empty(); })) << c.status;
        EXPECT_EQ(statuses, std::vector<bool>{c.available}) << c.status;
        EXPECT_TRUE(server.allWereHead());
    }
}

TEST_F(ReachabilityMonitorTest, AClosedPortIsNotAvailable) {
    ReachabilityMonitor monitor(LocalHttpServer::closedPortUrl(), 30000, record);
    monitor.start();
    ASSERT_TRUE(pumpUntil([&] { return !statuses.empty(); }));
    EXPECT_EQ(statuses, std::vector<bool>{false});
}

TEST_F(ReachabilityMonitorTest, ReportsTheFirstStatusAndThenOnlyChanges) {
    LocalHttpServer server(200);
    ReachabilityMonitor monitor(server.url(), ReachabilityMonitor::MINIMUM_INTERVAL, record);
    monitor.start();
    // Repeated 200 answers have to leave a single `true` in the list.
    ASSERT_TRUE(pumpUntil([&] { return server.requests() >= 3; }));
    server.setStatus(503);
    ASSERT_TRUE(pumpUntil([&] { return statuses.size() >= 2; }));
    // Waiting for two more requests lets at least one repeated 503 be handled, which would show up
    // as a third entry if it were reported.
    int seen = server.requests();
    ASSERT_TRUE(pumpUntil([&] { return server.requests() >= seen + 2; }));
    MainThreadQueue::instance().drain();
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
}

TEST_F(ReachabilityMonitorTest, NothingArrivesAfterStop) {
    LocalHttpServer server(200);
    ReachabilityMonitor monitor(server.url(), ReachabilityMonitor::MINIMUM_INTERVAL, record);
    monitor.start();
    monitor.start();   // already running: no second worker
    ASSERT_TRUE(pumpUntil([&] { return !statuses.empty(); }));
    server.setStatus(503);
    // The wait checks its condition before it drains, so the 503 result can still be under way or
    // queued when stop() is called.
    int seen = server.requests();
    ASSERT_TRUE(pumpUntil([&] { return server.requests() > seen; }));
    monitor.stop();
    monitor.stop();
    EXPECT_FALSE(monitor.running());
    MainThreadQueue::instance().drain();
    EXPECT_EQ(statuses, std::vector<bool>{true});
}

TEST_F(ReachabilityMonitorTest, AnEmptyAddressNeverProbes) {
    ReachabilityMonitor monitor("", ReachabilityMonitor::MINIMUM_INTERVAL, record);
    monitor.start();
    EXPECT_FALSE(monitor.running());
}

}   // namespace
}   // namespace platform::runtime
