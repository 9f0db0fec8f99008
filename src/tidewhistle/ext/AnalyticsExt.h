#pragma once
#include <nlohmann/json.hpp>

#include <string_view>

namespace tidewhistle {

// The game's port to the analytics package: the key of the build's platform, the session that follows the
// application into and out of the background, and named events with parameters. Events are fire-and-forget.
class AnalyticsExt final {
public:
    AnalyticsExt() = delete;

    static void setKey(int platform, std::string_view key);   // Android and iOS builds have one; others none
    static void startSession();
    static void endSession();
    static void logEvent(std::string_view name,
                         const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
};

}   // namespace tidewhistle
