#include "platform/codec/Report.h"

#include <cstdio>
#include <mutex>

namespace platform::codec {

namespace {

// Lines may come from the audio or network threads as well as the main loop.
std::mutex& reportMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& programName() {
    static std::string name;
    return name;
}

}   // namespace

void report(std::string_view where, std::string_view what) {
    const std::lock_guard lock(reportMutex());
    const std::string& program = programName();
    const std::string line =
        program.empty() ? fmt::format("{}: {}\n", where, what) : fmt::format("{}: {}: {}\n", program, where, what);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void setReportProgram(std::string program) {
    const std::lock_guard lock(reportMutex());
    programName() = std::move(program);
}

}   // namespace platform::codec
