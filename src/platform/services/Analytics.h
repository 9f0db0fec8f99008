#pragma once
#include "platform/runtime/Singleton.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace platform::services {

// The analytics package: a key per platform, sessions and named events with parameters. Each event and each
// session start and end becomes one JSON line of the --analytics-log file, flushed at once, secrets redacted:
// {"event": NAME, "params": {...}, "t": MS} and {"session": "start" | "end", "t": MS}. A log that cannot be opened
// or written is reported once, and nothing more is written to it.
class Analytics : public runtime::Singleton<Analytics> {
public:
    explicit Analytics(Lock);

    void setAndroidKey(std::string_view key);
    void setIosKey(std::string_view key);
    void startSession();   // a second start while a session is open does nothing
    void endSession();     // likewise without an open session
    void logEvent(std::string_view name, const nlohmann::ordered_json& params = nlohmann::ordered_json::object());

    bool sessionOpen() const { return _sessionOpen; }

private:
    void setKey(std::string_view operation, std::string_view key);
    void writeLine(nlohmann::ordered_json line);

    std::filesystem::path _file;
    std::ofstream _out;   // closed after the first failed write
    bool _sessionOpen = false;
};

}   // namespace platform::services
