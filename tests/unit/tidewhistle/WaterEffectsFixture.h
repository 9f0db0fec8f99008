#pragma once
#include "TestAtlasLibrary.h"

#include "ostrane/UniformRandom.h"
#include "platform/runtime/Singletons.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"

#include <gtest/gtest.h>

// The water effects' art as the game has it: the ring "water_ripple_effect" (200 x 50) and three frames of the
// splash clip (100 x 120) in atlas2, the splash played once at 10 frames per second, pivoted at its foot.
class WaterEffectsFixture : public ::testing::Test {
protected:
    static constexpr double SPLASH_WIDTH = 100;

    void SetUp() override {
        library.add("atlas2", {{"water_ripple_effect", 200, 50},
                               {"clip_water_splash_01", 100, 120},
                               {"clip_water_splash_02", 100, 120},
                               {"clip_water_splash_03", 100, 120}});
        library.load();
        const tidewhistle::ClipFactory::Data splash = {{"id", "CLIP_WATER_SPLASH"},
                                                       {"atlas", "atlas2"},
                                                       {"textures-prefix", "clip_water_splash_"},
                                                       {"fps", 10},
                                                       {"loop", 0},
                                                       {"pivot-x", 0.5},
                                                       {"pivot-y", 1}};
        tidewhistle::ClipFactory::instance().load(
            {{"clips", {{"clip", tidewhistle::ClipFactory::Data::array({splash})}}}}, &tidewhistle::GameAtlases::atlas);
        ostrane::UniformRandom::instance().seed(7);
    }
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    TestAtlasLibrary library;
};
