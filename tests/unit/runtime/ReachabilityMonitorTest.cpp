#include "platform/runtime/ReachabilityMonitor.h"

#include "platform/runtime/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace platform::runtime {
namespace {

// A TCP socket bound to a free port of 127.0.0.1.
int bindLoopback(int& port) {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return socket;
}

std::string localUrl(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

// A web server on 127.0.0.1 that answers every request with an empty response of the status it is told.
class TinyHttpServer {
public:
    explicit TinyHttpServer(int status) : _status(status) {
        _socket = bindLoopback(_port);
        ::listen(_socket, 8);
        _thread = std::thread([this] { serve(); });
    }
    ~TinyHttpServer() {
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _thread.join();
    }

    std::string url() const { return localUrl(_port); }
    void setStatus(int status) { _status = status; }
    int requests() const { return _requests; }
    bool allWereHead() const { return _allHead; }

private:
    void serve() {
        for (;;) {
            int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0)
                return;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        if (request.rfind("HEAD ", 0) != 0)
            _allHead = false;
        std::string response = "HTTP/1.1 " + std::to_string(_status.load()) +
                               " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
        ++_requests;
    }

    int _socket = -1;
    int _port = 0;
    std::atomic<int> _status;
    std::atomic<int> _requests = 0;
    std::atomic<bool> _allHead = true;
    std::thread _thread;
};

// A port on which nothing listens: bound, then closed again.
std::string closedPortUrl() {
    int port = 0;
    ::close(bindLoopback(port));
    return localUrl(port);
}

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
        TinyHttpServer server(c.status);
        statuses.clear();
        ReachabilityMonitor monitor(server.url(), 30000, record);
        monitor.start();
        ASSERT_TRUE(pumpUntil([&] { return !statuses.empty(); })) << c.status;
        EXPECT_EQ(statuses, std::vector<bool>{c.available}) << c.status;
        EXPECT_TRUE(server.allWereHead());
    }
}

TEST_F(ReachabilityMonitorTest, AClosedPortIsNotAvailable) {
    ReachabilityMonitor monitor(closedPortUrl(), 30000, record);
    monitor.start();
    ASSERT_TRUE(pumpUntil([&] { return !statuses.empty(); }));
    EXPECT_EQ(statuses, std::vector<bool>{false});
}

TEST_F(ReachabilityMonitorTest, ReportsTheFirstStatusAndThenOnlyChanges) {
    TinyHttpServer server(200);
    ReachabilityMonitor monitor(server.url(), ReachabilityMonitor::MINIMUM_INTERVAL, record);
    monitor.start();
    ASSERT_TRUE(pumpUntil([&] { return server.requests() >= 3; }));
    server.setStatus(503);
    ASSERT_TRUE(pumpUntil([&] { return statuses.size() >= 2; }));
    int seen = server.requests();
    ASSERT_TRUE(pumpUntil([&] { return server.requests() >= seen + 2; }));
    MainThreadQueue::instance().drain();
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
}

TEST_F(ReachabilityMonitorTest, NothingArrivesAfterStop) {
    TinyHttpServer server(200);
    ReachabilityMonitor monitor(server.url(), ReachabilityMonitor::MINIMUM_INTERVAL, record);
    monitor.start();
    monitor.start();   // already running: no second worker
    ASSERT_TRUE(pumpUntil([&] { return !statuses.empty(); }));
    server.setStatus(503);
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

} // namespace
} // namespace platform::runtime
