#pragma once
#include "TestAtlasLibrary.h"

#include "platform/runtime/Singletons.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/level/Rope.h"
#include "tidewhistle/level/RopeFactory.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Ropes as the game makes them: the game's point and rectangle pools, an atlas2 with the long segment (16 x 604)
// and three frames of each swing clip (96 x 128), and both swing clips at 10 frames per second, played once. A
// fixture built on it may add regions of atlas2 and clips before SetUp.
class RopeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tidewhistle::ObjectPoolManager& pools = tidewhistle::ObjectPoolManager::instance();
        pools.registerPoolClass<platform::scene::Point>(tidewhistle::Game::POOL_POINT, 1000);
        pools.registerPoolClass<platform::scene::Rectangle>(tidewhistle::Game::POOL_RECTANGLE, 300);
        std::vector<TestAtlasLibrary::Region> atlas2 = regions(withLongSegment);
        atlas2.insert(atlas2.end(), moreRegions.begin(), moreRegions.end());
        library.add("atlas2", atlas2);
        library.load();
        tidewhistle::ClipFactory::Data clips = clipTable();
        for (const auto& clip : moreClips) clips["clips"]["clip"].push_back(clip);
        tidewhistle::ClipFactory::instance().load(clips, &tidewhistle::GameAtlases::atlas);
    }
    void TearDown() override {
        ropes.clear();
        platform::runtime::Singletons::destroyAll();
    }

    // A rope of the factory, placed with its anchor at (x, y).
    tidewhistle::Rope& placedRope(double x = 1000, double y = 200) {
        ropes.push_back(tidewhistle::RopeFactory::instance().createObject());
        ropes.back()->reset();
        ropes.back()->setPosition(x, y);
        return *ropes.back();
    }

    static std::vector<TestAtlasLibrary::Region> regions(bool longSegment) {
        std::vector<TestAtlasLibrary::Region> result;
        if (longSegment) result.push_back({"long_rope_segment", 16, 604});
        for (const char* side : {"right", "left"})
            for (int frame = 1; frame <= 3; ++frame)
                result.push_back({"rope_swing_" + std::string(side) + "_0" + std::to_string(frame), 96, 128});
        return result;
    }
    static tidewhistle::ClipFactory::Data clipTable() {
        tidewhistle::ClipFactory::Data clips = tidewhistle::ClipFactory::Data::array();
        for (const char* side : {"RIGHT", "LEFT"}) {
            const std::string prefix = side == std::string("RIGHT") ? "rope_swing_right_" : "rope_swing_left_";
            clips.push_back({{"id", std::string("ROPE_SWING_") + side},
                             {"atlas", "atlas2"},
                             {"textures-prefix", prefix},
                             {"fps", 10},
                             {"loop", 0}});
        }
        return {{"clips", {{"clip", clips}}}};
    }

    bool withLongSegment = true;                         // set before SetUp to leave the texture out of the atlas
    std::vector<TestAtlasLibrary::Region> moreRegions;   // of atlas2
    tidewhistle::ClipFactory::Data moreClips = tidewhistle::ClipFactory::Data::array();   // entries of the clip table
    TestAtlasLibrary library;
    std::vector<std::unique_ptr<tidewhistle::Rope>> ropes;
};
