#pragma once
#include <string>

namespace tidewhistle {

// One coin combo of "dat03": the chain of gold coins it needs, what it adds to the run and the text key of its
// pop-up, whose one placeholder takes the quantity. Its id is its place in the combo list.
struct ComboData final {
    int id = -1;
    int quantity = 0;
    int goldBonus = 0;
    int scoreBonus = 0;
    std::string textId;
};

}   // namespace tidewhistle
