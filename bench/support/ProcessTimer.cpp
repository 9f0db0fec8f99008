/*
 * Starts a program with posix_spawn, waits for that one child and turns the resource usage the
 * kernel hands back into milliseconds and a peak size. If the child cannot be started or waited
 * for, the default Run comes back: not succeeded, all figures 0.
 */
#include "ProcessTimer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>

extern char** environ;

namespace tidewhistle::bench {
namespace {

// Joins the two parts of a timeval: 1 s and 250000 µs give 1000 + 250 = 1250 ms.
double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
}

}   // namespace

ProcessTimer::Run ProcessTimer::run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    // These pointers borrow the strings of `command`, which must stay unchanged until the spawn;
    // the null entry after them ends the list.
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run result;
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first word must be the program's path.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return result;
    result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    result.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    result.peakKb = usage.ru_maxrss;
    // A child ended by a signal counts as failed, though its times are filled in.
    result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}   // namespace tidewhistle::bench
