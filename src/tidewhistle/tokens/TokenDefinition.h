#pragma once
#include <string>
#include <vector>

namespace tidewhistle {

// One kind of token of the token table "dat18": what it stands for, the clip that shows it, the size of its pool
// and the sounds of which one plays when it is met. The section factory keeps one per token id for the game's life.
struct TokenDefinition {
    int id = -1;
    int targetType = -1;       // a TOKEN_TYPE_ code
    std::string targetId;      // a coin id of "dat02" or a power-up id, as written
    std::string clip;          // a clip id of "dat10"
    int poolSize = 1;          // the pool's first size and growth step
    std::vector<int> sounds;   // audio item ids
};

}   // namespace tidewhistle
