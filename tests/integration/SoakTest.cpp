// Random play on every device profile through the real program and its input script, long enough to meet the
// screens, the run, the background and odd screen sizes. Under the asan preset the program is the sanitized build,
// so a memory fault, undefined behaviour or a leak ends it with a report. TW_SOAK_SEEDS (default 3), TW_SOAK_FRAMES
// (default 1000) and TW_SOAK_FIRST_SEED (default 1) make a longer soak.
#include "../support/SoakScript.h"
#include "../support/TemporaryDirectory.h"
#include "GameRun.h"

#include "platform/runtime/DeviceProfile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int setting(const char* variable, int fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? std::atoi(value) : fallback;
}

// The sanitizers stop at their first report, whatever the caller's options left out.
GameRun play(const std::string& arguments) {
    return runGame(arguments, builtAssets(), "UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}");
}

bool sanitizerSpoke(const std::string& out) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        if (out.find(mark) != std::string::npos) return true;
    return false;
}

class Soak : public ::testing::TestWithParam<std::string> {};

TEST_P(Soak, RandomPlayEndsCleanly) {
    const auto device = platform::runtime::DeviceProfile::byName(GetParam());
    ASSERT_TRUE(device);
    const int frames = setting("TW_SOAK_FRAMES", 1000);
    const int firstSeed = setting("TW_SOAK_FIRST_SEED", 1);
    const auto names =
        testsupport::SoakScript::windowComponentNames(std::filesystem::path(TW_BINARY_DIR) / "assets/cfg/windows.xml");
    ASSERT_FALSE(names.empty());
    for (int seed = firstSeed; seed < firstSeed + setting("TW_SOAK_SEEDS", 3); ++seed) {
        const testsupport::TemporaryDirectory folder("tw-soak");
        const testsupport::SoakScript script(static_cast<std::uint64_t>(seed), frames,
                                             {device->screenWidth(), device->screenHeight()}, names);
        const auto input = folder.write("input.txt", script.text());
        const GameRun run = play(fmt::format("--device {} --seed {} --frames {} --input '{}' --data-dir '{}'",
                                             GetParam(), seed, frames, input.string(), (folder / "data").string()));
        const std::string where = fmt::format("device {}, seed {} (TW_SOAK_FIRST_SEED={} TW_SOAK_SEEDS=1 "
                                              "TW_SOAK_FRAMES={})",
                                              GetParam(), seed, seed, frames);
        EXPECT_EQ(run.status, 0) << where << "\n" << run.out;
        EXPECT_FALSE(sanitizerSpoke(run.out)) << where << "\n" << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, Soak,
                         ::testing::Values("desktop", "android-small", "android-hd", "iphone", "ipad"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}   // namespace
