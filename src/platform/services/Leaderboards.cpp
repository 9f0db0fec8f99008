/*
 * Keeps the boards in memory, in the order they first appeared, reads them once at construction
 * and rewrites the whole file after each submitted score. Loaded and submitted scores both pass
 * through insert, which keeps a board sorted and within its limit, so the order in the file does
 * not matter. Entries that cannot be read are skipped on loading and disappear from the file at
 * the next store.
 */
#include "platform/services/Leaderboards.h"

#include "platform/services/ServiceHub.h"

#include <algorithm>
#include <optional>

namespace platform::services {

namespace {

// Level decides first: level 2 with 10 points ranks above level 1 with 500. Equal scores rank
// above each other in neither direction, as std::upper_bound requires.
bool ranksAbove(const Leaderboards::Score& a, const Leaderboards::Score& b) {
    return a.level != b.level ? a.level > b.level : a.result > b.result;
}

// A stored score, or nothing (with a fault) when the entry is not one.
std::optional<Leaderboards::Score> readScore(const codec::DataReader& entry) {
    if (!entry.isObject()) {
        entry.fault({}, "expected an object with a result");
        return std::nullopt;
    }
    // A faulty field still yields a value, so the fault count is compared before and after the
    // reads to tell whether this entry is usable.
    const std::size_t faults = entry.faults().size();
    const Leaderboards::Score score{entry.int64("result"), entry.integer("level", 0)};
    if (entry.faults().size() != faults) return std::nullopt;
    return score;
}

}   // namespace

Leaderboards::Leaderboards(std::string fileName) : _fileName(std::move(fileName)) {
    ServiceHub::instance().files().read(_fileName, [this](const codec::DataReader& state) {
        for (const auto& board : state.value().items())
            for (const auto& score : state.items(board.key())) insert(board.key(), readScore(score));
    });
}

void Leaderboards::submit(std::string_view board, long long result, int level) {
    insert(board, Score{result, level});
    store();
}

void Leaderboards::insert(std::string_view board, std::optional<Score> score) {
    if (!score) return;
    auto found = std::find_if(_boards.begin(), _boards.end(), [board](const Board& b) { return b.name == board; });
    if (found == _boards.end()) found = _boards.insert(_boards.end(), Board{std::string(board), {}});
    auto& scores = found->scores;
    // A tie goes after its equals, so the earlier score keeps its rank: a new 70 in 90, 70, 50
    // lands at index 2.
    scores.insert(std::upper_bound(scores.begin(), scores.end(), *score, ranksAbove), *score);
    // One insertion adds one score, so dropping the last restores the limit. The score dropped may
    // be the new one.
    if (scores.size() > MAX_SCORES) scores.pop_back();
}

// Returns a copy, empty for an unknown board.
std::vector<Leaderboards::Score> Leaderboards::scores(std::string_view board) const {
    for (const auto& b : _boards)
        if (b.name == board) return b.scores;
    return {};
}

std::string Leaderboards::describe() const {
    if (_boards.empty()) return "No scores yet.";
    std::string text;
    for (const auto& board : _boards) {
        text += board.name + "\n";
        for (std::size_t rank = 0; rank < board.scores.size(); ++rank)
            text += "  " + std::to_string(rank + 1) + ". " + std::to_string(board.scores[rank].result) + "\n";
    }
    return text;
}

void Leaderboards::store() const {
    auto state = nlohmann::ordered_json::object();
    for (const auto& board : _boards) {
        auto& scores = state[board.name] = nlohmann::ordered_json::array();
        // Written best first, so that ties come back in the same order when insert reads them
        // again.
        for (const auto& score : board.scores) scores.push_back({{"result", score.result}, {"level", score.level}});
    }
    ServiceHub::instance().files().write(_fileName, state);
}

}   // namespace platform::services
