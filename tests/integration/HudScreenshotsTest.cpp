#include "AutoPlayer.h"
#include "DeviceScreenshots.h"
#include "HeadlessGame.h"
#include "Taps.h"

#include "ostrane/ExtButton.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/scene/Stage.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/HUDManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::scene::DisplayObject;
using platform::scene::Rectangle;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::HUDManager;

namespace {

constexpr std::uint64_t SEED = 20270114;
constexpr int FRAME_LIMIT = 60 * 600;
constexpr double PIE_FROM = 1.5;   // seconds of the multiplier's 10 after its switch-on: the pie partly run
constexpr double PIE_UNTIL = 8;

bool inside(const Rectangle& box, double width, double height) {
    return box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height;
}

// The HUD's ahead alerts that lie wholly on the screen.
std::vector<const DisplayObject*> alertsOnScreen(platform::scene::Stage& stage) {
    std::vector<const DisplayObject*> found;
    const HUDManager& hud = HUDManager::instance();
    for (int i = 0; i < hud.numChildren(); ++i) {
        const DisplayObject* child = hud.getChildAt(i);
        if (child->name() == "aheadAlert" && inside(child->getBounds(&stage), stage.stageWidth(), stage.stageHeight()))
            found.push_back(child);
    }
    return found;
}

}   // namespace

// At every device profile, a run with two power-ups in stock, one with a bought upgrade, which the automatic player
// taps on, and the multiplier's pie partly run while an ahead alert is on screen: written as a PNG into the build's
// screenshots folder, to be looked at, once the bar and the alert are seen to lie wholly on the screen.
TEST(HudScreenshots, ThePowerUpBarAndAnAheadAlertAtEveryDeviceProfile) {
    const std::filesystem::path folder = device_screenshots::folder();
    const auto look = [&folder](HeadlessGame& game, const platform::runtime::DeviceProfile& device) {
        tidewhistle::PowerUpManager& powerUps = tidewhistle::PowerUpManager::instance();
        powerUps.getPowerUp(Constants::POWER_UP_MAGNET)->setConsumableQuantity(2);
        tidewhistle::PowerUp& multiplier = *powerUps.getPowerUp(Constants::POWER_UP_MULTIPLIER);
        multiplier.setConsumableQuantity(3);
        multiplier.activateUpgrade(1);
        ASSERT_TRUE(tapPlay(game));

        GameplayManager& run = GameplayManager::instance();
        HUDManager& hud = HUDManager::instance();
        platform::scene::Stage& stage = *hud.stage();
        DisplayObject& bar = *hud.getChildByName("bottomBar");
        AutoPlayer player(game.app());   // it taps the buttons of what it holds in stock
        std::optional<double> onSince;
        std::filesystem::path shot;
        for (int frame = 0; shot.empty() && frame < FRAME_LIMIT && !run.died(); ++frame) {
            const double now = run.time().time();
            onSince = multiplier.enabled() ? onSince.value_or(now) : std::optional<double>();
            const bool pieRunning = onSince && now >= *onSince + PIE_FROM && now <= *onSince + PIE_UNTIL;
            if (pieRunning && !alertsOnScreen(stage).empty()) {
                const std::filesystem::path file = folder / ("hud_" + device.name() + ".png");
                ASSERT_TRUE(game.screenshot(file));
                shot = file;
                continue;
            }
            player.play();
            game.frame();
        }
        ASSERT_FALSE(shot.empty()) << "no moment with the pie running and an alert on screen";
        EXPECT_LT(multiplier.consumableQuantity(), 3) << "tapped on";

        // What a button draws lies within its backgrounds' disc, its face, its pips and its badge.
        const auto& buttons = *bar.asContainer();
        for (const int id : {Constants::POWER_UP_MAGNET, Constants::POWER_UP_MULTIPLIER}) {
            const auto& shown = *buttons.getChildByName("powerUp" + std::to_string(id))->asContainer();
            if (!shown.visible()) continue;
            const auto& face =
                dynamic_cast<const ostrane::ExtButton&>(*shown.getChildByName("powerUpButton" + std::to_string(id)));
            for (const DisplayObject* part :
                 {shown.getChildByName("leftBackground"), shown.getChildByName("rightBackground"),
                  shown.getChildByName("icon"), face.currentSkin(), shown.getChildByName("pips"),
                  shown.getChildByName("badge")}) {
                const Rectangle box = part->getBounds(&stage);
                EXPECT_TRUE(inside(box, stage.stageWidth(), stage.stageHeight()))
                    << id << " " << part->name() << " at " << box.x << ", " << box.y << ", " << box.width << " x "
                    << box.height;
            }
        }
        const auto& gauge =
            *buttons.getChildByName("powerUp" + std::to_string(Constants::POWER_UP_MULTIPLIER))->asContainer();
        const DisplayObject& rightFiller = *gauge.getChildByName("rightFiller");
        EXPECT_TRUE(gauge.visible());
        EXPECT_TRUE(rightFiller.visible() ? rightFiller.rotation() > 0.5
                                          : gauge.getChildByName("leftFiller")->rotation() < 2.5)
            << "between 15 % and 80 % run";
        // The marker's tip, a pixel or so inside its texture's edge, rests 5 HUD units in from the screen's right.
        for (const DisplayObject* alert : alertsOnScreen(stage)) {
            const Rectangle box = alert->getBounds(&stage);
            EXPECT_NEAR(box.x + box.width, stage.stageWidth() - 5 * hud.scaleX(), 2 * hud.scaleX());
        }
        device_screenshots::expectScreenSized(shot, device);
    };
    device_screenshots::atEveryDevice(SEED, look);
}
