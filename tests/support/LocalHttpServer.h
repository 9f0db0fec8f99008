/*
 * Runs a tiny HTTP server inside the test process, so that code which probes a URL has something
 * real to reach. The constructor binds and listens on the caller's thread and then starts one
 * background thread that takes clients in turn, reads each request's headers and answers with the
 * current status. The test thread changes that status and reads the tallies through atomics while
 * the server runs. Destruction closes the socket and joins the thread.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace tidewhistle::testing {

// A web server on a free port of 127.0.0.1 that answers every request with an empty response of the status it is
// told, for the reachability probes; closedPortUrl() gives an address on which nobody listens.
class LocalHttpServer {
public:
    explicit LocalHttpServer(int status) : _status(status) {
        // Binding and listening come before the thread starts, so url() is usable as soon as the
        // constructor returns.
        _socket = bindLoopback(_port);
        ::listen(_socket, 8);
        _thread = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() { close(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Stops listening; the port then refuses connections.
    void close() {
        // A second call returns here, so the destructor may follow an explicit close().
        if (_socket < 0) return;
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _socket = -1;
        _thread.join();
    }

    std::string url() const { return urlOf(_port); }
    void setStatus(int status) { _status = status; }
    int requests() const { return _requests; }
    bool allWereHead() const { return _allHead; }

    static std::string closedPortUrl() {
        int port = 0;
        ::close(bindLoopback(port));
        return urlOf(port);
    }

private:
    static std::string urlOf(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    static int bindLoopback(int& port) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed address asks for port 0, which lets the system pick a free one; getsockname
        // then reads back the choice.
        if (::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the local test server cannot bind a port");
        port = ntohs(address.sin_port);
        return socket;
    }

    void serve() {
        // The loop's last clause closes the client even when answer() returns early.
        for (int client; (client = ::accept(_socket, nullptr, nullptr)) >= 0; ::close(client)) answer(client);
    }

    void answer(int client) {
        std::string request;
        char buffer[1024];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // One request with another method clears this for good.
        if (request.rfind("HEAD ", 0) != 0) _allHead = false;
        const std::string response =
            "HTTP/1.1 " + std::to_string(_status.load()) + " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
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

}   // namespace tidewhistle::testing
