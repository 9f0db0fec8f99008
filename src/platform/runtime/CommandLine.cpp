/*
 * Turns argv into RuntimeOptions or an exit status. Validators check the text of numbers, device
 * names and screenshots while CLI11 parses; what needs two options at once, the screenshots
 * against the frame count, is checked afterwards. The outcome holds options exactly when the
 * program should run, and otherwise its exitStatus is the one to end with.
 */
#include "platform/runtime/CommandLine.h"

#include "platform/codec/Report.h"
#include "platform/runtime/DeviceProfile.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

constexpr std::string_view WHERE = "command line";

// "FILE@FRAME", split at the last '@'; frames count from 1.
std::optional<ScreenshotRequest> parseScreenshot(const std::string& text) {
    auto at = text.rfind('@');
    if (at == std::string::npos || at == 0) return std::nullopt;
    int frame = 0;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, frame);
    // The number must fill all the text after the '@': "x.png@", "x.png@3a" and "x.png@0" are
    // refused.
    if (error != std::errc() || end != last || first == last || frame < 1) return std::nullopt;
    return ScreenshotRequest{text.substr(0, at), frame};
}

CLI::Validator screenshotSpec() {
    // CLI11 takes an empty text as approval and any other as the error message.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return parseScreenshot(text) ? "" : "expected FILE@N with a frame N of 1 or more, got '" + text + "'";
        },
        "");
}

// Digits only, and a number that T holds; CLI11 alone would wrap "-3" around into a huge unsigned seed and
// wrap or saturate one beyond T's range.
template <class T>
CLI::Validator wholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            T value{};
            const char* last = text.data() + text.size();
            const auto [end, error] = std::from_chars(text.data(), last, value);
            // from_chars reads a minus sign for a signed T, so it is ruled out by hand, which
            // refuses "-0" too; a number past T's maximum comes back as an error, and "12x" stops
            // before the end.
            const bool fits = !text.empty() && text.front() != '-' && error == std::errc() && end == last;
            return fits ? ""
                        : fmt::format("expected a whole number from 0 to {}, got '{}'", std::numeric_limits<T>::max(),
                                      text);
        },
        "");
}

std::string versionText(const AppIdentity& identity) {
    if (identity.title.empty()) return identity.version;
    return identity.version.empty() ? identity.title : identity.title + " " + identity.version;
}

// A screenshot after the last frame would silently never be taken.
std::string checkScreenshotFrames(const RuntimeOptions& options) {
    // With frames at 0 the run has no set end, so no screenshot is too late; with --frames 10,
    // frame 10 passes and frame 11 is refused.
    for (const auto& shot : options.screenshots)
        if (options.frames > 0 && shot.frame > options.frames)
            return "--screenshot " + shot.file.string() + "@" + std::to_string(shot.frame) + ": the run ends after " +
                   std::to_string(options.frames) + " frames";
    return "";
}

}   // namespace

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv, const AppIdentity& identity,
                                        std::ostream& out) {
    // These locals are bound by reference below and filled in during app.parse().
    RuntimeOptions options;
    std::uint64_t seed = 0;
    std::vector<std::string> screenshots;

    CLI::App app{identity.description};
    app.set_version_flag("--version", versionText(identity));
    app.add_flag("--headless", options.headless, "Run without a window, on a virtual clock, as fast as possible");
    app.add_option("--frames", options.frames, "Quit after N frames (0: run until quit)")
        ->type_name("N")
        ->check(wholeNumber<int>());
    app.add_option("--device", options.device, "Device profile")
        ->type_name("NAME")
        ->check(CLI::IsMember(DeviceProfile::names()));
    app.add_option("--data-dir", options.dataDir, "Directory of the device-local files")->type_name("DIR");
    app.add_option("--assets", options.assetsDir, "Directory of the built assets")->type_name("DIR");
    auto* seedOption = app.add_option("--seed", seed, "Seed of the game's random numbers")
                           ->type_name("N")
                           ->check(wholeNumber<std::uint64_t>());
    app.add_option("--input", options.inputFile, "Timed input script, one event a line")->type_name("FILE");
    app.add_option("--screenshot", screenshots, "Write the rendering of frame N as a PNG file (repeatable)")
        ->type_name("FILE@N")
        ->check(screenshotSpec());
    app.add_option("--services", options.servicesFile, "Scripted outcomes of the outside services")->type_name("FILE");
    app.add_option("--analytics-log", options.analyticsLog, "Write analytics events as JSON lines to FILE")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version as well; their exit code 0 tells them from real
        // mistakes.
        if (error.get_exit_code() == 0) {   // --help or --version
            app.exit(error, out, out);
            return {std::nullopt, 0};
        }
        codec::report(WHERE, "{}; run with --help for more information", error.what());
        return {std::nullopt, BAD_ARGUMENTS};
    }

    // Counted rather than compared with 0, so that an explicit --seed 0 is passed on too.
    if (seedOption->count() > 0) options.seed = seed;
    // screenshotSpec() has already accepted these texts, so each one gives a request.
    for (const auto& text : screenshots) options.screenshots.push_back(*parseScreenshot(text));
    if (auto problem = checkScreenshotFrames(options); !problem.empty()) {
        codec::report(WHERE, "{}; run with --help for more information", problem);
        return {std::nullopt, BAD_ARGUMENTS};
    }
    return {options, 0};
}

}   // namespace platform::runtime
