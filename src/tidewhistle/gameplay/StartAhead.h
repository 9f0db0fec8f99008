#pragma once

namespace tidewhistle {

// One kind of head start bought in the shop: the metres credited at the start, the seconds put on the gameplay
// clock (so the speed and zoom schedules start further on) and the section the course starts at, with the number
// of them the player owns and has not used yet.
struct StartAhead final {
    int id = -1;   // its index among the kinds
    double distance = 0;
    double time = 0;
    int section = 0;
    int consumableQuantity = 0;
};

}   // namespace tidewhistle
