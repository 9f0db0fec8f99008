/*
 * Reads and replaces whole files in one directory through POSIX calls. read(), isMissing() and
 * write() pass the name through checkName() before building a path from it. A write creates the
 * directory if needed, fills and syncs a temporary file, renames it over the target and then syncs
 * the directory; in this order the target's name leads either to the old text or to the whole new
 * one.
 */
#include "platform/runtime/FileStore.h"

#include "platform/codec/Report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform::runtime {
namespace {

std::string lastError() {
    return std::strerror(errno);
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write() may take only part of the text, so the loop drops what was taken and sends the
        // rest; a call interrupted by a signal is retried.
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> readAll(int fd) {
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        // Zero bytes mean the end of the file, so an empty file gives an empty text, not nothing.
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Writes the file and waits until it is on the device; empty on success, else what went wrong.
std::string writeDurably(const std::filesystem::path& file, std::string_view text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return lastError();
    std::string problem;
    // The message is taken before close(), which may change errno; the first problem is the one
    // kept.
    if (!writeAll(fd, text) || ::fsync(fd) != 0) problem = lastError();
    if (::close(fd) != 0 && problem.empty()) problem = lastError();
    return problem;
}

// Makes the rename itself durable; a failure here leaves a correct file, so it is not reported.
void syncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}   // namespace

FileStore::FileStore(std::filesystem::path directory) : _directory(std::move(directory)) {}

bool FileStore::isValidName(std::string_view name) {
    // Without a '/' and other than "." and "..", the name is a single entry of the directory; a
    // NUL would cut the path short once it is used as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool FileStore::checkName(std::string_view name) const {
    if (isValidName(name)) return true;
    codec::report(_directory.string(), "refused the file name '{}' (plain file names only)", name);
    return false;
}

std::optional<std::string> FileStore::read(std::string_view name) const {
    if (!checkName(name)) return std::nullopt;
    auto path = _directory / name;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return std::nullopt;
    if (fd < 0) {
        codec::report(path.string(), "cannot open: {}", lastError());
        return std::nullopt;
    }
    auto text = readAll(fd);
    // errno is read here, before close() can change it.
    if (!text) codec::report(path.string(), "cannot read: {}", lastError());
    ::close(fd);
    return text;
}

bool FileStore::isMissing(std::string_view name) const {
    struct stat status {};
    // A refused name gives false, and so does a stat() error other than ENOENT, such as a
    // directory that may not be searched.
    return checkName(name) && ::stat((_directory / name).c_str(), &status) != 0 && errno == ENOENT;
}

bool FileStore::write(std::string_view name, std::string_view text) const {
    if (!checkName(name)) return false;
    std::error_code error;
    std::filesystem::create_directories(_directory, error);
    if (error) {
        codec::report(_directory.string(), "cannot create the directory: {}; {} was not written", error.message(),
                      name);
        return false;
    }
    return replace(_directory / name, text);
}

bool FileStore::replace(const std::filesystem::path& target, std::string_view text) const {
    auto temporary = target;
    // Beside the target, so that both names lie in one directory; rename() cannot move a file
    // across file systems.
    temporary += ".tmp";
    std::string problem = writeDurably(temporary, text);
    if (problem.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) problem = lastError();
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        codec::report(target.string(), "cannot write: {}; it is kept as it was", problem);
        return false;
    }
    syncDirectory(_directory);
    return true;
}

}   // namespace platform::runtime
