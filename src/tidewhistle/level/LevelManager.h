#pragma once
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"

namespace tidewhistle {

class Token;

// Sequences the endless course: keeps a short queue of placed sections ahead of the player, draws each new
// section's type and content from the stage tables, and announces every token the player meets.
class LevelManager final : public platform::scene::EventDispatcher, public platform::runtime::Singleton<LevelManager> {
public:
    explicit LevelManager(Lock) {}

    void init();   // once, after the section factory

    void tokenCollided(Token* token);   // announces the token, then plays one of its sounds

    static constexpr int ROPE_LENGTH = 600;   // anchor to end of every rope
};

}   // namespace tidewhistle
