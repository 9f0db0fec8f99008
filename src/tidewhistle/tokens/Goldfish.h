#pragma once
#include "tidewhistle/tokens/Token.h"

namespace tidewhistle {

// The token that can leap out of the water: moving it drags its collision box, and its group's, along. It never
// glitters, so its glitter is not moved.
class Goldfish final : public Token {
public:
    // Moves its clip, recomputes its box and, when it belongs to a group, the group's box.
    void setPosition(double x, double y);

    bool jumping() const { return _jumping; }   // it has started its leap
    void setJumping(bool jumping) { _jumping = jumping; }

private:
    bool _jumping = false;
};

}   // namespace tidewhistle
