#pragma once
#include "support/TemporaryDirectory.h"
#include "unit/scene/SceneFixtures.h"

#include "ostrane/AssetManager.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// A graphics library "library_graphics_med" written for a test and loaded into the asset manager: atlases of white
// regions stacked from the top at the sizes the test gives, so that the game finds its textures by name as in play.
class TestAtlasLibrary {
public:
    struct Region {
        std::string name;
        int width, height;
    };

    void add(const std::string& atlas, const std::vector<Region>& regions) {
        std::string xml;
        int y = 0, width = 1;
        for (const Region& region : regions) {
            xml += fmt::format(R"(<SubTexture name="{}" x="0" y="{}" width="{}" height="{}"/>)", region.name, y,
                               region.width, region.height);
            y += region.height;
            width = std::max(width, region.width);
        }
        const auto png = scene_fixtures::pngBytes(width, y, {0xFFFFFFFF});
        _entries.emplace_back(atlas + ".png", std::string(png.begin(), png.end()));
        _entries.emplace_back(atlas + ".xml",
                              "<TextureAtlas imagePath=\"" + atlas + ".png\">" + xml + "</TextureAtlas>");
        _atlasesXml += fmt::format(R"(<textureAtlas name="{0}" file="{0}.png" xml="{0}.xml"/>)", atlas);
    }

    // Writes the library with its cfg/assets.xml and loads it whole.
    void load() {
        _folder.write("cfg/assets.xml", R"(<assets><library name="library_graphics_med" url="graphics.zip">)" +
                                            _atlasesXml + "</library></assets>");
        _folder.writeZip("graphics.zip", _entries);
        ostrane::AssetManager& assets = ostrane::AssetManager::instance();
        ASSERT_TRUE(assets.init(ostrane::AssetFolder(_folder.path())));
        assets.loadLibraryQueue(assets.queueExternalLibraries({"library_graphics_med"}));
        for (int frame = 0; frame < 10 && !assets.isLibraryLoaded("library_graphics_med"); ++frame)
            assets.advanceFrame();
        ASSERT_TRUE(assets.isLibraryLoaded("library_graphics_med"));
    }

private:
    testsupport::TemporaryDirectory _folder;
    std::vector<std::pair<std::string, std::string>> _entries;
    std::string _atlasesXml;
};
