#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// What the built game printed (stdout and stderr together) and the status it ended with; a program killed by a
// signal has 128 + the signal's number.
struct GameRun {
    int status = -1;
    std::string out;
};

inline std::filesystem::path builtAssets() {
    return std::filesystem::path(TW_BINARY_DIR) / "assets";
}

// The built game as a separate program, headless, on the given assets, with the arguments after the shell's
// variable settings in `environment` ("NAME=value ...").
inline GameRun runGame(const std::string& arguments, const std::filesystem::path& assets = builtAssets(),
                       const std::string& environment = "") {
    const std::string command =
        environment + " '" + TW_GAME_BINARY + "' --headless --assets '" + assets.string() + "' " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
