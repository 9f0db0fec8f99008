#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The local leaderboards of a score service, one per board name (a leaderboard id or a mode), persisted in one
// file under the data dir: scores ordered by level, then result, highest first, the best MAX_SCORES kept.
class Leaderboards {
public:
    struct Score {
        long long result = 0;
        int level = 0;
    };

    static constexpr std::size_t MAX_SCORES = 20;

    explicit Leaderboards(std::string fileName);

    void submit(std::string_view board, long long result, int level = 0);
    std::vector<Score> scores(std::string_view board) const;
    // Every board with its scores, one line a score, for the leaderboard card.
    std::string describe() const;

private:
    struct Board {
        std::string name;
        std::vector<Score> scores;
    };

    void insert(std::string_view board, std::optional<Score> score);
    void store() const;

    std::string _fileName;
    std::vector<Board> _boards;
};

}   // namespace platform::services
