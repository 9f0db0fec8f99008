#pragma once
#include "tidewhistle/Constants.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/util/Util.h"

namespace tidewhistle {

// The glitter budget of the section being assembled: at most MAX_GLITTERS_PER_SECTION of its tokens glitter, in
// the order they are placed. Gold coins glitter one time in three, goldfish and hazards never, the rest while it lasts.
class GlitterBudget {
public:
    void reset() { _stock = MAX_GLITTERS_PER_SECTION; }   // before each section
    int stock() const { return _stock; }

    // Whether a token just placed glitters in this use; when it does, its glitter is shown at scale 1 and rotation 0
    // and the stock drops by one. A gold coin's fraction is drawn from `random` (any type with getNumber(): the
    // unseeded UniformRandom in the game), only while stock is left.
    template <NumberSource Random>
    bool choose(Token& token, Random& random) {
        const bool glitters = _stock > 0 && (token.id() == Constants::TOKEN_COIN_GOLD
                                                 ? random.getNumber() < GOLD_COIN_GLITTER_ODDS
                                                 : token.id() != Constants::TOKEN_COIN_GOLDFISH &&
                                                       token.targetType() != Constants::TOKEN_TYPE_HAZARD);
        token.setDoGlitter(glitters);
        if (glitters) show(token);
        return glitters;
    }

    static constexpr int MAX_GLITTERS_PER_SECTION = 30;
    static constexpr double GOLD_COIN_GLITTER_ODDS = 0.3;

private:
    void show(Token& token);

    int _stock = MAX_GLITTERS_PER_SECTION;
};

}   // namespace tidewhistle
