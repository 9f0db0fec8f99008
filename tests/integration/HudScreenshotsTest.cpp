#include "AutoPlayer.h"
#include "DeviceScreenshots.h"
#include "HeadlessGame.h"
#include "Taps.h"

#include "ostrane/ExtButton.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/scene/Stage.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/FeedbackSystem.h"
#include "tidewhistle/hud/HUDManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
constexpr double COMBO_EVERY = 0.8;    // seconds between pop-ups while the moment is awaited
constexpr double COMBO_GROWN = 0.35;   // seconds after its start the pop-up has about its full size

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

// The message line's text, when one is on screen.
const platform::scene::TextField* shownMessage() {
    const auto& line = tidewhistle::FeedbackSystem::instance().container();
    for (int i = 0; i < line.numChildren(); ++i)
        if (const auto* text = dynamic_cast<const platform::scene::TextField*>(line.getChildAt(i)))
            if (text->visible() && !text->text().empty()) return text;
    return nullptr;
}

const platform::scene::TextField* comboPopUp() {
    const DisplayObject* popUp = HUDManager::instance().getChildByName("comboPopUp");
    return dynamic_cast<const platform::scene::TextField*>(popUp);
}

// What a text field draws, in stage units.
Rectangle drawn(const platform::scene::TextField& text) {
    const Rectangle local = text.textBounds();
    const platform::scene::Point from = text.localToGlobal({local.x, local.y});
    const platform::scene::Point to = text.localToGlobal({local.x + local.width, local.y + local.height});
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)};
}

void expectInside(const Rectangle& box, platform::scene::Stage& stage, const std::string& what) {
    EXPECT_TRUE(inside(box, stage.stageWidth(), stage.stageHeight()))
        << what << " at " << box.x << ", " << box.y << ", " << box.width << " x " << box.height;
}

// A message posted as the game posts its own, and the counters at wide values, as a long run shows them.
void decorate(HUDManager& hud) {
    tidewhistle::FeedbackSystem::instance().addMessage(
        "Ahoy, a message!", tidewhistle::GameAtlases::texture(Constants::ATLAS_2, "achievement_icon"),
        tidewhistle::FeedbackSystem::DEFAULT_PRIORITY, tidewhistle::FeedbackSystem::MESSAGE_LAST_FOREVER);
    hud.setCoins(48210);
    hud.setBlackPearls(37);
}

}   // namespace

// At every device profile, a run with two power-ups in stock, one with a bought upgrade, which the automatic player
// taps on, and the multiplier's pie partly run while an ahead alert, a message and a combo pop-up are on screen
// under the top bar's counters: written as a PNG into the build's screenshots folder, to be looked at, once the
// bar, the alert, the top bar, the message and the pop-up are seen to lie wholly on the screen.
TEST(HudScreenshots, EveryPartOfTheHudAtEveryDeviceProfile) {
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
        std::optional<double> comboSince;
        std::filesystem::path shot;
        for (int frame = 0; shot.empty() && frame < FRAME_LIMIT && !run.died(); ++frame) {
            const double now = run.time().time();
            onSince = multiplier.enabled() ? onSince.value_or(now) : std::optional<double>();
            const bool pieRunning = onSince && now >= *onSince + PIE_FROM && now <= *onSince + PIE_UNTIL;
            if (pieRunning && !comboSince) decorate(hud);
            if (pieRunning && (!comboSince || now >= *comboSince + COMBO_EVERY)) {
                hud.showCombo(0);
                comboSince = now;
            }
            const bool comboGrown = comboSince && now >= *comboSince + COMBO_GROWN;
            if (pieRunning && comboGrown && shownMessage() && !alertsOnScreen(stage).empty()) {
                const std::filesystem::path file = folder / ("hud_" + device.name() + ".png");
                ASSERT_TRUE(game.screenshot(file));
                shot = file;
                continue;
            }
            player.play();
            game.frame();
        }
        ASSERT_FALSE(shot.empty()) << "no moment with the pie running, a message, a combo and an alert on screen";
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
        // The top bar, its counters' digits, the message and the combo lie wholly on the screen, the counters
        // clear of each other and of the pause button.
        for (const char* name :
             {"topBar", "menuButton", "distanceCounterIcon", "goldCounterIcon", "blackPearlCounterIcon"})
            expectInside(hud.getChildByName(name)->getBounds(&stage), stage, name);
        double left = hud.getChildByName("menuButton")->getBounds(&stage).x +
                      hud.getChildByName("menuButton")->getBounds(&stage).width;
        for (const char* name : {"distanceCounter", "goldCounter", "blackPearlCounter"}) {
            const auto& counter = dynamic_cast<const platform::scene::TextField&>(*hud.getChildByName(name));
            EXPECT_NE(counter.text().front(), '0') << name;
            const Rectangle digits = drawn(counter);
            expectInside(digits, stage, name);
            const Rectangle icon = hud.getChildByName(std::string(name) + "Icon")->getBounds(&stage);
            EXPECT_GT(icon.x, left) << name;
            EXPECT_GT(digits.x, icon.x + icon.width) << name;
            left = digits.x + digits.width;
        }
        ASSERT_TRUE(shownMessage());
        expectInside(drawn(*shownMessage()), stage, "message");
        ASSERT_TRUE(comboPopUp());
        expectInside(drawn(*comboPopUp()), stage, "combo");
        device_screenshots::expectScreenSized(shot, device);
    };
    device_screenshots::atEveryDevice(SEED, look);
}
