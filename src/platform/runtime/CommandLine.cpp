#include "platform/runtime/CommandLine.h"

#include "platform/runtime/DeviceProfile.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

constexpr const char* DESCRIPTION = "Tide Whistle: swing, run and fly over the sea";
constexpr const char* VERSION = "Tide Whistle 1.0.0";

// "FILE@FRAME", split at the last '@'; frames count from 1.
std::optional<ScreenshotRequest> parseScreenshot(const std::string& text) {
    auto at = text.rfind('@');
    if (at == std::string::npos || at == 0)
        return std::nullopt;
    int frame = 0;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, frame);
    if (error != std::errc() || end != last || first == last || frame < 1)
        return std::nullopt;
    return ScreenshotRequest{text.substr(0, at), frame};
}

CLI::Validator screenshotSpec() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return parseScreenshot(text) ? "" : "expected FILE@N with a frame N of 1 or more, got '" + text + "'";
        },
        "");
}

// Whole numbers of 0 or more; CLI11 alone would wrap "-3" around into a huge unsigned seed.
CLI::Validator digitsOnly() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits ? "" : "expected a whole number of 0 or more, got '" + text + "'";
        },
        "");
}

// A screenshot after the last frame would silently never be taken.
std::string checkScreenshotFrames(const RuntimeOptions& options) {
    for (const auto& shot : options.screenshots)
        if (options.frames > 0 && shot.frame > options.frames)
            return "--screenshot " + shot.file.string() + "@" + std::to_string(shot.frame) + ": the run ends after " +
                   std::to_string(options.frames) + " frames";
    return "";
}

} // namespace

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    RuntimeOptions options;
    std::uint64_t seed = 0;
    std::vector<std::string> screenshots;

    CLI::App app{DESCRIPTION};
    app.set_version_flag("--version", VERSION);
    app.add_flag("--headless", options.headless, "Run without a window, on a virtual clock, as fast as possible");
    app.add_option("--frames", options.frames, "Quit after N frames (0: run until quit)")
        ->type_name("N")
        ->check(digitsOnly());
    app.add_option("--device", options.device, "Device profile")
        ->type_name("NAME")
        ->check(CLI::IsMember(DeviceProfile::names()));
    app.add_option("--data-dir", options.dataDir, "Directory of the device-local files")->type_name("DIR");
    app.add_option("--assets", options.assetsDir, "Directory of the built assets")->type_name("DIR");
    auto* seedOption =
        app.add_option("--seed", seed, "Seed of the game's random numbers")->type_name("N")->check(digitsOnly());
    app.add_option("--input", options.inputFile, "Timed input script, one event a line")->type_name("FILE");
    app.add_option("--screenshot", screenshots, "Write the rendering of frame N as a PNG file (repeatable)")
        ->type_name("FILE@N")
        ->check(screenshotSpec());
    app.add_option("--services", options.servicesFile, "Scripted outcomes of the outside services")
        ->type_name("FILE");
    app.add_option("--analytics-log", options.analyticsLog, "Write analytics events as JSON lines to FILE")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int status = app.exit(error, out, err);
        return {std::nullopt, status == 0 ? 0 : BAD_ARGUMENTS};
    }

    if (seedOption->count() > 0)
        options.seed = seed;
    for (const auto& text : screenshots)
        options.screenshots.push_back(*parseScreenshot(text));
    if (auto problem = checkScreenshotFrames(options); !problem.empty()) {
        err << problem << "\n" << "Run with --help for more information.\n";
        return {std::nullopt, BAD_ARGUMENTS};
    }
    return {options, 0};
}

} // namespace platform::runtime
