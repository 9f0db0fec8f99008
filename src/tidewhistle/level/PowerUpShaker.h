#pragma once
#include "tidewhistle/util/Util.h"
#include "tidewhistle/util/WeightedObject.h"

#include <optional>
#include <vector>

namespace tidewhistle {

// The table from which a section's power-up pickup is drawn: one entry per power-up token, weighted afresh from
// the stage's list for every pickup placed, a power-up the player holds in stock at a quarter of the list's
// smallest weight, so that the course brings more of what the player has not got.
class PowerUpShaker {
public:
    void clear();
    void add(int tokenId, int powerUpId);   // a power-up token and the power-up it stands for, in token order

    // Each entry takes the weight the stage's list gives its token (0 when the list does not name it); then every
    // weighted entry whose power-up stockOf(powerUpId) counts above 0 takes a quarter of the smallest non-zero
    // weight met in the list.
    template <class Stock>
    void weigh(const std::vector<WeightedObject<int>>& stageList, Stock&& stockOf);

    // The token id drawn from the weighted table; none when no entry has weight.
    template <NumberSource G>
    std::optional<int> draw(G& generator) const {
        return Util::getRandValueFromDistribution(_table, generator);
    }

    const std::vector<WeightedObject<int>>& table() const { return _table; }   // token ids and their weights

    static constexpr double IN_STOCK_SHARE = 0.25;

private:
    // The stage's weight for each entry; returns the smallest non-zero weight passed on the way.
    double weighFromList(const std::vector<WeightedObject<int>>& stageList);

    std::vector<WeightedObject<int>> _table;
    std::vector<int> _powerUpIds;   // by entry
};

template <class Stock>
void PowerUpShaker::weigh(const std::vector<WeightedObject<int>>& stageList, Stock&& stockOf) {
    const double smallest = weighFromList(stageList);
    for (std::size_t i = 0; i < _table.size(); ++i)
        if (_table[i].weight != 0 && stockOf(_powerUpIds[i]) > 0) _table[i].weight = smallest * IN_STOCK_SHARE;
}

}   // namespace tidewhistle
