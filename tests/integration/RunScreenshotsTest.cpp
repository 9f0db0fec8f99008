#include "AutoPlayer.h"
#include "DeviceScreenshots.h"
#include "HeadlessGame.h"
#include "Taps.h"

#include "platform/runtime/DeviceProfile.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/gameplay/Chasers.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/tokens/Token.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

using tidewhistle::Constants;
using tidewhistle::GameplayManager;

namespace {

constexpr std::uint64_t SEED = 20261227;
constexpr int FRAME_LIMIT = 60 * 900;   // a quarter of an hour of play, over as many runs as it takes
constexpr double FLASH_AFTER = 0.7;     // a coin's flash waits half a second, then grows
constexpr double FLIGHT_AFTER = 1.5;    // the mount has settled into the band

// The moments of a run worth looking at, each taken once: a coin's flash, a flight, and a chased section with the
// capture ray firing. The automatic player plays seeded runs until all three are on file.
class RunMoments {
public:
    RunMoments(HeadlessGame& game, std::filesystem::path folder, std::string device)
        : _game(game), _folder(std::move(folder)), _device(std::move(device)) {
        tidewhistle::LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this,
                                                               &RunMoments::onTokenCollision);
    }
    ~RunMoments() {
        tidewhistle::LevelManager::instance().removeEventListener(Constants::EVENT_TOKEN_COLLISION, this,
                                                                  &RunMoments::onTokenCollision);
    }

    // After a frame: takes what is due; true once every moment is on file.
    bool look() {
        GameplayManager& run = GameplayManager::instance();
        const double now = run.time().time();
        if (_coinAt && now >= *_coinAt + FLASH_AFTER) take("pickup");
        _flyingSince =
            run.playState() == GameplayManager::STATE_FLYING ? _flyingSince.value_or(now) : std::optional<double>();
        if (_flyingSince && now >= *_flyingSince + FLIGHT_AFTER) take("flight");
        if (run.playState() == GameplayManager::STATE_FLYING_CHASED && run.chasers().firing()) take("chased");
        return _shots.size() == 3;
    }

    const std::map<std::string, std::filesystem::path>& shots() const { return _shots; }

private:
    void onTokenCollision(platform::scene::Event& event) {
        const auto* token = event.data<tidewhistle::Token>();
        if (!_coinAt && token && token->targetType() == Constants::TOKEN_TYPE_COIN)
            _coinAt = GameplayManager::instance().time().time();
    }

    void take(const std::string& moment) {
        if (_shots.contains(moment)) return;
        const std::filesystem::path file = _folder / ("run_" + moment + "_" + _device + ".png");
        if (_game.screenshot(file)) _shots[moment] = file;
    }

    HeadlessGame& _game;
    std::filesystem::path _folder;
    std::string _device;
    std::optional<double> _coinAt;
    std::optional<double> _flyingSince;
    std::map<std::string, std::filesystem::path> _shots;
};

}   // namespace

// At every device profile: a pickup's flash, a flight and a chased section with the ray firing, each written as a
// PNG of the device's screen into the build's screenshots folder, to be looked at.
TEST(RunScreenshots, APickupAFlightAndTheRayFiringAtEveryDeviceProfile) {
    const std::filesystem::path folder = device_screenshots::folder();
    const auto takeMoments = [&folder](HeadlessGame& game, const platform::runtime::DeviceProfile& device) {
        std::unique_ptr<AutoPlayer> player;
        RunMoments moments(game, folder, device.name());
        bool done = false;
        for (int frame = 0; !done && frame < FRAME_LIMIT; ++frame) {
            if (!player || HeadlessGame::isCurrent(Constants::GAME_STATE_LEVEL_END)) {
                ASSERT_TRUE(tapPlay(game));
                player = std::make_unique<AutoPlayer>(game.app());
            }
            player->play();
            game.frame();
            done = moments.look();
        }
        ASSERT_TRUE(done) << moments.shots().size() << " of 3 moments taken";
        for (const auto& [moment, file] : moments.shots()) device_screenshots::expectScreenSized(file, device);
    };
    device_screenshots::atEveryDevice(SEED, takeMoments);
}
