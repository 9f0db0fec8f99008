#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

namespace tidewhistle {

class Rope;
class StageSection;
class Token;
class TokenGroup;
struct StageData;

// Assembles the sections of the course from the section catalogue and the token definitions, and announces the
// power-up pickups, hazards and goldfish it places and disposes.
class StageSectionFactory final : public platform::scene::EventDispatcher,
                                  public platform::runtime::Singleton<StageSectionFactory> {
public:
    // Which kinds of content a new section carries.
    struct Content {
        bool coins = false;
        bool gemClusters = false;
        bool goldfish = false;
        bool parrots = false;
        bool powerUps = false;
        bool hazards = false;
    };

    explicit StageSectionFactory(Lock) {}

    void init();   // once, after the run and the power-ups

    // A section of the type drawn from the stage's builds with its top-left corner at (x, y), its ropes chained to
    // the last rope of `previous`, filled with the content asked for; switched off and not yet on display.
    StageSection* createSection(int type, const StageData& stage, double x, double y, const StageSection* previous,
                                const Content& content);
    void disposeSection(StageSection* section);
    void disposeTokenGroup(TokenGroup* group);
    void disposeToken(Token* token);
    void disposeRope(Rope* rope);
};

}   // namespace tidewhistle
