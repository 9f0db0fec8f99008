#include "tidewhistle/net/NetworkMonitor.h"

#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/Singletons.h"
#include "tidewhistle/Constants.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using tidewhistle::NetworkMonitor;

namespace {

// Answers every request on a port of 127.0.0.1 with one status line; a closed server leaves a port nobody hears.
class HeadServer {
public:
    explicit HeadServer(std::string statusLine) : _statusLine(std::move(statusLine)) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_socket, 4);
        _thread = std::thread([this] { serve(); });
    }
    ~HeadServer() { close(); }

    void close() {
        if (_socket < 0) return;
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _socket = -1;
        _thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    void serve() {
        for (int client; (client = ::accept(_socket, nullptr, nullptr)) >= 0; ::close(client)) {
            char request[2048];
            if (::recv(client, request, sizeof request, 0) <= 0) continue;
            const std::string answer = _statusLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    }

    std::string _statusLine;
    int _socket = -1;
    int _port = 0;
    std::thread _thread;
};

// Builds the settings with the probe address replaced, as a private settings file would.
void useProbeAddress(const std::string& url) {
    const auto file = std::filesystem::temp_directory_path() / ("tw-probe-" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file) << "<settings><setting name=\"NETWORK_PROBE_URL\" value=\"" << url << "\"/></settings>";
    ::setenv("TIDEWHISTLE_SETTINGS", file.c_str(), 1);
    std::string error;
    ASSERT_TRUE(tidewhistle::Constants::init(TW_SOURCE_DIR "/assets", error)) << error;
    ::unsetenv("TIDEWHISTLE_SETTINGS");
    std::filesystem::remove(file);
}

struct Heard {
    std::vector<std::string> events;
    void onEvent(platform::scene::Event& event) { events.emplace_back(event.type()); }
};

// Runs the main thread's queue until the monitor has announced a status (the probe answers within seconds).
void waitForStatus(const Heard& heard) {
    for (int i = 0; i < 1000 && heard.events.empty(); ++i) {
        platform::runtime::MainThreadQueue::instance().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

TEST(NetworkMonitor, AnnouncesWhatTheProbeOfTheSettingsAddressFinds) {
    struct Case {
        std::string name, statusLine;
        bool closePort, available;
    };
    const Case cases[] = {
        {"a server that answers", "HTTP/1.1 200 OK", false, true},
        {"an error status", "HTTP/1.1 503 Service Unavailable", false, false},
        {"a port nobody listens on", "HTTP/1.1 200 OK", true, false},
    };
    for (const Case& c : cases) {
        HeadServer server(c.statusLine);
        useProbeAddress(server.url());
        if (c.closePort) server.close();

        NetworkMonitor& monitor = NetworkMonitor::instance();
        Heard heard;
        monitor.addEventListener(NetworkMonitor::EVENT_ON_NETWORK_AVAILABLE, &heard, &Heard::onEvent);
        monitor.addEventListener(NetworkMonitor::EVENT_ON_NETWORK_NOT_AVAILABLE, &heard, &Heard::onEvent);
        EXPECT_FALSE(monitor.networkAvailable()) << c.name;
        monitor.start();
        monitor.start();
        waitForStatus(heard);
        monitor.stop();

        const std::string expected(c.available ? NetworkMonitor::EVENT_ON_NETWORK_AVAILABLE
                                               : NetworkMonitor::EVENT_ON_NETWORK_NOT_AVAILABLE);
        EXPECT_EQ(heard.events, std::vector<std::string>{expected}) << c.name;
        EXPECT_EQ(monitor.networkAvailable(), c.available) << c.name;
        platform::runtime::Singletons::destroyAll();
    }
    std::string error;
    EXPECT_TRUE(tidewhistle::Constants::init(TW_SOURCE_DIR "/assets", error)) << error;
}
