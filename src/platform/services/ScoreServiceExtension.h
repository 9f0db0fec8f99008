#pragma once
#include "platform/services/Leaderboards.h"
#include "platform/services/NativeExtension.h"

namespace platform::services {

// The native side of the score-service extension: "initialize" (game id, game secret), "finalize",
// "showTermsOfService" (answered by the status TOS_ACCEPTED or TOS_REJECTED), "isTermsOfServiceAccepted",
// "openLeaderboards" and "submitScore" (score, level, mode) into a local leaderboard per mode. The accepted terms
// and the leaderboards persist under the data dir.
class ScoreServiceExtension final : public NativeExtension {
public:
    explicit ScoreServiceExtension(Report report);

    nlohmann::ordered_json call(std::string_view method, const CallArguments& args) override;

    static std::string boardOfMode(long long mode) { return "mode " + std::to_string(mode); }

private:
    static constexpr std::string_view TERMS_FILE = "scoreservice.json";

    void initialize(const CallArguments& args);
    void showTermsOfService();
    void answerTerms(bool accepted);
    void openLeaderboards() const;

    bool _initialized = false;
    bool _termsAccepted = false;
    Leaderboards _leaderboards{"scoreservice_boards.json"};
};

}   // namespace platform::services
