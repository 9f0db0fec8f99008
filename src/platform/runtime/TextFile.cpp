#include "platform/runtime/TextFile.h"

#include "platform/codec/Report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::runtime {
namespace {

constexpr std::string_view TOO_LARGE = "it is larger than 16 MiB";

// What keeps the opened file from being read as a text file; empty when nothing does.
std::string refusal(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return "it is a directory";
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) return "it is not a regular file";
    if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) > TextFile::MAXIMUM_SIZE)
        return std::string(TOO_LARGE);
    return {};
}

// Reads to the end, but never more than one byte past the limit (a file may grow, a pipe has no size).
std::string readBounded(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        if (got == 0) return {};
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > TextFile::MAXIMUM_SIZE) return std::string(TOO_LARGE);
    }
}

// The text, or the reason it cannot be had.
std::string readText(const std::filesystem::path& file, std::string& text) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    std::string problem = refusal(fd);
    if (problem.empty()) problem = readBounded(fd, text);
    ::close(fd);
    return problem;
}

}   // namespace

std::optional<std::string> TextFile::readSilently(const std::filesystem::path& file, std::string& reason) {
    std::string text;
    reason = readText(file, text);
    if (!reason.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> TextFile::read(const std::filesystem::path& file, std::string_view what) {
    std::string reason;
    auto text = readSilently(file, reason);
    if (!text) codec::report(file.string(), "cannot read the {}: {}", what, reason);
    return text;
}

}   // namespace platform::runtime
