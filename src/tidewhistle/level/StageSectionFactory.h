#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

namespace tidewhistle {

// Assembles the sections of the course from the section catalogue and the token definitions, and announces the
// power-up pickups, hazards and goldfish it places and disposes.
class StageSectionFactory final : public platform::scene::EventDispatcher,
                                  public platform::runtime::Singleton<StageSectionFactory> {
public:
    explicit StageSectionFactory(Lock) {}

    void init();   // once, after the run and the power-ups
};

}   // namespace tidewhistle
