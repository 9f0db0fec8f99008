#pragma once
#include "tidewhistle/scores/ComboData.h"

#include <utility>
#include <vector>

namespace tidewhistle {

// The chain of gold coins that follow one another within COMBO_EVAL_DELAY of the gameplay clock, and the combo it
// reaches, chosen COMBO_EVAL_DELAY after its last coin. The first coin of a chain counts nothing.
class ComboChain {
public:
    void setCombos(std::vector<ComboData> combos) { _combos = std::move(combos); }
    const std::vector<ComboData>& combos() const { return _combos; }

    void addGoldCoin(double time);
    // At or after the chain's evaluation time: the largest combo whose quantity the count reaches (of equal
    // quantities the later one), or none; the chain then starts over. Before it, or without a chain: none.
    const ComboData* evaluate(double time);
    void reset();   // no chain, the last coin at time 0
    int count() const { return _coinComboCount; }

    static constexpr double COMBO_EVAL_DELAY = 1;   // seconds: the longest gap that chains, and the wait to evaluate

private:
    const ComboData* choose() const;

    std::vector<ComboData> _combos;
    int _coinComboCount = 0;
    double _lastCoinCollisionTime = 0;
    double _nextComboEvalTime = -1;   // -1: no chain pending
};

}   // namespace tidewhistle
