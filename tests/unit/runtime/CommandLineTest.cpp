/*
 * Runs CommandLine::parse on lists of arguments and checks the options, the exit status and the
 * text it writes. Regular output goes to a stream passed in and complaints go to stderr, so one
 * helper collects both for the tests. When no options come back, the exit status tells why: 0
 * after help or version, BAD_ARGUMENTS after a mistake.
 */
#include "platform/runtime/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

// What one parse left behind: its result, the text for the regular output and the captured stderr.
struct Parsed {
    CommandLine::Outcome outcome;
    std::string out;
    std::string err;
};

// The version test expects the third and last texts joined by a blank, the help test the fourth,
// so a change here has to be repeated there.
const AppIdentity IDENTITY{"makers", "demo", "Demo Game", "Demo Game: a test of the command line", "2.3.4"};

Parsed parse(std::vector<std::string> arguments) {
    // Takes the place of the program name, which argv holds before the real arguments.
    arguments.insert(arguments.begin(), "demo");
    std::vector<const char*> argv;
    // The pointers lead into the strings of `arguments`, so that vector must not change between
    // here and the parse.
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    auto outcome = CommandLine::parse(static_cast<int>(argv.size()), argv.data(), IDENTITY, out);
    const std::string err = ::testing::internal::GetCapturedStderr();
    return {outcome, out.str(), err};
}

TEST(CommandLine, DefaultsWithoutArguments) {
    auto parsed = parse({});
    ASSERT_TRUE(parsed.outcome.options);
    const auto& options = *parsed.outcome.options;
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.device, "desktop");
    EXPECT_FALSE(options.seed);
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_TRUE(options.screenshots.empty());
}

TEST(CommandLine, ReadsEveryOption) {
    // A screenshot is split at its last @: "dir@x/b.png@120" is the file dir@x/b.png on frame 120.
    // The option may be repeated and the requests keep their order. Frame 120 is also the last
    // frame of this run, which is still allowed.
    auto parsed = parse({"--headless",   "--frames",        "120",        "--device",     "ipad",
                         "--data-dir",   "/tmp/d",          "--assets",   "build/assets", "--seed",
                         "42",           "--input",         "in.txt",     "--screenshot", "a.png@10",
                         "--screenshot", "dir@x/b.png@120", "--services", "s.txt",        "--analytics-log",
                         "a.jsonl"});
    ASSERT_TRUE(parsed.outcome.options) << parsed.err;
    const auto& options = *parsed.outcome.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.device, "ipad");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.assetsDir, "build/assets");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.inputFile, "in.txt");
    EXPECT_EQ(options.screenshots, (std::vector<ScreenshotRequest>{{"a.png", 10}, {"dir@x/b.png", 120}}));
    EXPECT_EQ(options.servicesFile, "s.txt");
    EXPECT_EQ(options.analyticsLog, "a.jsonl");
}

TEST(CommandLine, HelpAndVersionSayWhatTheApplicationHandedDownAndEndWithStatusZero) {
    struct Case {
        const char* flag;
        const char* said;
    };
    for (const Case c :
         {Case{"--help", "Demo Game: a test of the command line"}, Case{"--version", "Demo Game 2.3.4"}}) {
        auto parsed = parse({c.flag});
        EXPECT_FALSE(parsed.outcome.options) << c.flag;
        EXPECT_EQ(parsed.outcome.exitStatus, 0) << c.flag;
        EXPECT_NE(parsed.out.find(c.said), std::string::npos) << parsed.out;
        // Help and version are not mistakes, so nothing may reach stderr.
        EXPECT_TRUE(parsed.err.empty()) << parsed.err;
    }
}

TEST(CommandLine, TheSeedTakesEvery64BitNumberAndNoLargerOne) {
    auto largest = parse({"--seed", "18446744073709551615"});
    ASSERT_TRUE(largest.outcome.options) << largest.err;
    EXPECT_EQ(largest.outcome.options->seed, 18446744073709551615u);
    // The first value is one more than the largest and would wrap to 0 in 64 bits. The last is the
    // same number behind two zeros, so leading zeros do not get it through.
    for (const char* seed : {"18446744073709551616", "99999999999999999999999", "0018446744073709551616"}) {
        auto parsed = parse({"--seed", seed});
        EXPECT_FALSE(parsed.outcome.options) << seed;
        EXPECT_EQ(parsed.outcome.exitStatus, CommandLine::BAD_ARGUMENTS) << seed;
        EXPECT_NE(parsed.err.find("--seed"), std::string::npos) << parsed.err;
    }
}

TEST(CommandLine, BadArgumentsEndWithStatusTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mentioned;
    };
    // The screenshot cases lack a frame, name frame 0, lack a file and have a letter after the
    // number. Each option can be right alone and still clash: with 10 frames, a screenshot on
    // frame 11 would never be taken. A seed may not carry a sign, not even a plus, and 2147483648
    // is one more than a 32-bit int holds.
    for (const auto& c : {Case{{"--frames", "-1"}, "--frames"}, Case{{"--frames", "many"}, "--frames"},
                          Case{{"--device", "nokia"}, "nokia"}, Case{{"--screenshot", "a.png"}, "FILE@N"},
                          Case{{"--screenshot", "a.png@0"}, "FILE@N"}, Case{{"--screenshot", "@5"}, "FILE@N"},
                          Case{{"--screenshot", "a.png@5x"}, "FILE@N"},
                          Case{{"--frames", "10", "--screenshot", "a.png@11"}, "ends after 10 frames"},
                          Case{{"--seed", "-3"}, "--seed"}, Case{{"--seed", "+3"}, "--seed"},
                          Case{{"--frames", "2147483648"}, "--frames"}, Case{{"--fullscreen"}, "--fullscreen"}}) {
        auto parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.outcome.options) << c.arguments[0];
        EXPECT_EQ(parsed.outcome.exitStatus, CommandLine::BAD_ARGUMENTS) << c.arguments[0];
        EXPECT_NE(parsed.err.find(c.mentioned), std::string::npos) << parsed.err;
        // Exactly one line break means one complaint, without a usage text after it.
        EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << "one line: " << parsed.err;
    }
}

}   // namespace
}   // namespace platform::runtime
