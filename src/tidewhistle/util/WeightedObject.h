#pragma once

namespace tidewhistle {

// One entry of a probability table: a value (a section type, a build index, a token id) and its weight.
template <class T>
struct WeightedObject final {
    T value{};
    double weight = 0;
};

}   // namespace tidewhistle
