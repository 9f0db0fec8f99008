#pragma once
#include "HeadlessGame.h"

#include "ostrane/Random.h"
#include "ostrane/UniformRandom.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/scene/ConcreteTexture.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// Screenshots of the game at each of the five device profiles, written into screenshots/ of the build folder and
// overwritten by every test run, to be opened and looked at.
namespace device_screenshots {

inline constexpr const char* DEVICES[] = {"desktop", "android-small", "android-hd", "iphone", "ipad"};

inline std::filesystem::path folder() {
    std::filesystem::path path = std::filesystem::path(TW_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(path);
    return path;
}

// The game booted on the device up to the main menu, with both of its random sources seeded; none when the main
// menu does not come.
inline std::unique_ptr<HeadlessGame> gameAtMainMenu(const platform::runtime::DeviceProfile& device,
                                                    std::uint64_t seed) {
    HeadlessGameOptions options;
    options.device = device.name();
    auto game = std::make_unique<HeadlessGame>(options);
    if (!game->runUntilState(tidewhistle::Constants::GAME_STATE_MAIN_MENU)) return nullptr;
    tidewhistle::Game::prng() = ostrane::Random(static_cast<std::int64_t>(seed));
    ostrane::UniformRandom::instance().seed(seed);
    return game;
}

// Calls look(game, device) for each device profile in turn, on the game booted up to the main menu with its random
// sources seeded.
template <class Look>
void atEveryDevice(std::uint64_t seed, Look look) {
    for (const char* name : DEVICES) {
        SCOPED_TRACE(name);
        const platform::runtime::DeviceProfile device = *platform::runtime::DeviceProfile::byName(name);
        const std::unique_ptr<HeadlessGame> game = gameAtMainMenu(device, seed);
        ASSERT_TRUE(game);
        look(*game, device);
    }
}

// The file is a PNG of the device's whole screen.
inline void expectScreenSized(const std::filesystem::path& file, const platform::runtime::DeviceProfile& device) {
    std::ifstream in(file, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    int width = 0, height = 0;
    ASSERT_TRUE(platform::scene::ConcreteTexture::readPngSize({png.begin(), png.end()}, width, height)) << file;
    EXPECT_EQ(width, device.screenWidth()) << file;
    EXPECT_EQ(height, device.screenHeight()) << file;
}

}   // namespace device_screenshots
