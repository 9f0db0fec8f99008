#pragma once
#include "unit/ostrane/TempFolder.h"
#include "unit/scene/SceneFixtures.h"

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

#include <memory>
#include <string>

// The screens' surroundings: the game's own cfg/windows.xml and texts, an atlas "atlas3" holding the six screen
// buttons at the sizes of the game's art (in a library built for the test), every window class registered, and
// a window host on a stage of the size a test asks for.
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
    struct Region {
        const char* name;
        int width, height;
    };
    static constexpr Region BUTTONS[] = {{"1", 232, 232}, {"2", 290, 124}, {"3", 290, 124},
                                         {"4", 190, 156}, {"5", 190, 156}, {"6", 108, 108}};

    void loadScreenAtlas() {
        std::string regions;
        int y = 0;
        for (const Region& button : BUTTONS) {
            for (const char* look : {"up", "down"})
                regions += fmt::format(R"(<SubTexture name="screen_button_{}_{}" x="{}" y="{}" width="{}" height="{}"/>)",
                                       button.name, look, look[0] == 'u' ? 0 : 300, y, button.width, button.height);
            y += button.height;
        }
        const auto png = scene_fixtures::pngBytes(600, y, {0xFFFFFFFF});
        folder.write("cfg/assets.xml", R"(<assets><library name="library_graphics_med" url="graphics.zip">
            <textureAtlas name="atlas3" file="atlas3.png" xml="atlas3.xml"/></library></assets>)");
        folder.writeZip("graphics.zip", {{"atlas3.png", std::string(png.begin(), png.end())},
                                         {"atlas3.xml", "<TextureAtlas imagePath=\"atlas3.png\">" + regions +
                                                            "</TextureAtlas>"}});
        ostrane::AssetManager& assets = ostrane::AssetManager::instance();
        ASSERT_TRUE(assets.init(ostrane::AssetFolder(folder.path())));
        assets.loadLibraryQueue(assets.queueExternalLibraries({"library_graphics_med"}));
        for (int frame = 0; frame < 10 && !assets.isLibraryLoaded("library_graphics_med"); ++frame)
            assets.advanceFrame();
        ASSERT_TRUE(assets.isLibraryLoaded("library_graphics_med"));
    }

    ostrane::test::TempFolder folder;
};
