/*
 * Counts coins by the gaps between them and pushes the evaluation back with each one that chains.
 * Coins at 10, 10.5 and 11.25 give a count of 2, due at 12.25.
 */
#include "tidewhistle/scores/ComboChain.h"

namespace tidewhistle {

void ComboChain::addGoldCoin(double time) {
    if (time - _lastCoinCollisionTime <= COMBO_EVAL_DELAY) {
        ++_coinComboCount;
        _nextComboEvalTime = time + COMBO_EVAL_DELAY;
    }
    _lastCoinCollisionTime = time;
}

const ComboData* ComboChain::evaluate(double time) {
    if (_nextComboEvalTime == -1 || time < _nextComboEvalTime) return nullptr;
    // Must be chosen before the count is cleared; the result points into the combo list, so
    // setCombos invalidates it.
    const ComboData* chosen = choose();
    _coinComboCount = 0;
    _nextComboEvalTime = -1;
    return chosen;
}

void ComboChain::reset() {
    _coinComboCount = 0;
    _lastCoinCollisionTime = 0;
    _nextComboEvalTime = -1;
}

// From the last combo to the first, so that of two equal quantities the later one is kept.
const ComboData* ComboChain::choose() const {
    const ComboData* chosen = nullptr;
    int bestQuantity = 0;
    for (auto combo = _combos.rbegin(); combo != _combos.rend(); ++combo) {
        // With quantities 3, 5, 5, 8 and a count of 6, 8 is too large, the later 5 is taken, and
        // the rest are no larger.
        if (combo->quantity > _coinComboCount || combo->quantity <= bestQuantity) continue;
        chosen = &*combo;
        bestQuantity = combo->quantity;
    }
    return chosen;
}

}   // namespace tidewhistle
