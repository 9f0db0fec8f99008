#pragma once
#include "platform/runtime/Singleton.h"

namespace tidewhistle {

// Makes the background layers of the course sections for the section builds' layer pools: the pictures
// behind a section, placed from the build's entries.
class BackgroundLayerFactory final : public platform::runtime::Singleton<BackgroundLayerFactory> {
public:
    explicit BackgroundLayerFactory(Lock) {}

    void init();   // once, in the game's start-up order
};

}   // namespace tidewhistle
