#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

// One screenshot to take: the frame (counted from 1) whose rendering is written as a PNG file.
struct ScreenshotRequest {
    std::filesystem::path file;
    int frame = 1;

    bool operator==(const ScreenshotRequest&) const = default;
};

// How the device runs, as given on the command line; shared by players, tests and benchmarks.
// Empty paths mean "not given" (Runtime::options() has the assets dir filled in: next to the executable);
// frames 0 means "run until told to quit".
struct RuntimeOptions {
    bool headless = false;
    int frames = 0;
    std::string device = "desktop";
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::optional<std::uint64_t> seed;
    std::filesystem::path inputFile;
    std::vector<ScreenshotRequest> screenshots;
    std::filesystem::path servicesFile;
    std::filesystem::path analyticsLog;
};

}   // namespace platform::runtime
