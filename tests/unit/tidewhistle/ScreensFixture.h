#pragma once
#include "TestAtlasLibrary.h"

#include "ostrane/AssetManager.h"
#include "ostrane/TextManager.h"
#include "ostrane/WindowConfigs.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "tidewhistle/screens/WindowClasses.h"
#include "tidewhistle/states/GameState.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The screens' surroundings: the game's own cfg/windows.xml and texts, atlases "atlas3" (the six screen buttons
// and the main menu's pictures) and "atlas4" (the backdrop) at the sizes of the game's art in a library built for
// the test, every window class registered, and a window host on a stage of the size a test asks for.
class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tidewhistle::WindowClasses::registerAll();
        const ostrane::AssetFolder gameAssets(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        ASSERT_TRUE(ostrane::WindowConfigs::instance().init(gameAssets));
        ASSERT_TRUE(ostrane::TextManager::instance().init(gameAssets, "en"));
        loadScreenAtlas();
        useStage(1136, 640);
    }
    void TearDown() override {
        tidewhistle::GameState::setWindowHost(nullptr);
        host.reset();
        stage.reset();
        platform::runtime::Singletons::destroyAll();
    }

    // A fresh stage of that size with an empty host on it.
    void useStage(double width, double height) {
        host.reset();
        stage = std::make_unique<platform::scene::Stage>(width, height);
        host = std::make_unique<platform::scene::Sprite>();
        stage->addChild(host.get());
        tidewhistle::GameState::setWindowHost(host.get());
    }

    std::unique_ptr<platform::scene::Stage> stage;
    std::unique_ptr<platform::scene::Sprite> host;

private:
    using Region = TestAtlasLibrary::Region;

    // The six screen buttons, up and down, and the main menu's pictures, at the sizes of the game's art.
    static std::vector<Region> screenRegions() {
        std::vector<Region> regions;
        const std::pair<int, int> buttons[] = {{232, 232}, {290, 124}, {290, 124}, {190, 156}, {190, 156}, {108, 108}};
        for (int b = 0; b < 6; ++b)
            for (const char* look : {"up", "down"})
                regions.push_back(
                    {fmt::format("screen_button_{}_{}", b + 1, look), buttons[b].first, buttons[b].second});
        for (const char* icon :
             {"awards_button_icon", "awards_button_icon_down", "shop_button_icon", "shop_button_icon_down",
              "get_more_button_icon", "settings_tab_icon", "restart_icon_up", "restart_icon_down"})
            regions.push_back({icon, 92, 92});
        for (const char* skin : {"store_action_button_2_up", "store_action_button_2_down"})
            regions.push_back({skin, 46, 84});
        regions.push_back({"dialog_skin", 156, 300});
        regions.push_back({"game_logo", 660, 350});
        regions.push_back({"main_menu_background", 1136, 250});
        return regions;
    }
    static std::vector<Region> backdropRegions() {
        std::vector<Region> rows;
        for (const char* row : {"sky1_a", "sky2_a", "sea1_a", "sea1_b", "sea2_a", "sea2_b"})
            rows.push_back({row, 1016, 160});
        return rows;
    }

    void loadScreenAtlas() {
        library.add("atlas3", screenRegions());
        library.add("atlas4", backdropRegions());
        library.load();
    }

    TestAtlasLibrary library;
};
