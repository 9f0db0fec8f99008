// The game's code asks for texts and sounds only through the asset catalogue: each CASE but 0 asks for something
// the catalogue does not allow and must fail to compile, naming why; CASE 0 is the way the game asks and compiles.
#include "tidewhistle/util/GameSounds.h"
#include "tidewhistle/util/GameTexts.h"

void askTheCatalogue() {
#if CASE == 0
    (void)tidewhistle::GameTexts::get("exit.t0001");
    (void)tidewhistle::GameTexts::format("exit.t0002");
#elif CASE == 1   // a text key that is not listed
    (void)tidewhistle::GameTexts::get("exit.t0009");
#elif CASE == 2   // a value for a text that has no placeholder
    (void)tidewhistle::GameTexts::format("exit.t0001", 3);
#elif CASE == 3   // a sound that is not listed
    (void)tidewhistle::GameSounds::itemId("no_such_sound");
#endif
}
