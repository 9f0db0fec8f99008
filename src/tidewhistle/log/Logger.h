#pragma once
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"
#include "tidewhistle/log/LogEntry.h"

#include <string_view>
#include <vector>

namespace tidewhistle {

// The in-memory log of the last ENTRY_LIMIT entries, oldest first. Entries come from a pool; once the log is
// full each new entry reuses the oldest one. Nothing is written out: the log ends with the application.
class Logger : public platform::runtime::Singleton<Logger> {
public:
    explicit Logger(Lock);

    void init();   // an empty log
    // Stamps the entry with the epoch time of the runtime's clock; the entry is refilled once it is the oldest.
    LogEntry& log(std::string_view level, std::string_view id, std::string_view message,
                  nlohmann::ordered_json data = nullptr);
    void clear();   // every entry back to the pool

    const std::vector<LogEntry*>& entries() const { return _log; }

    static constexpr std::string_view INFO = "INFO";
    static constexpr std::string_view DEBUG = "DEBUG";
    static constexpr std::string_view WARN = "WARN";
    static constexpr std::string_view ERROR = "ERROR";
    static constexpr std::size_t ENTRY_LIMIT = 1000;

private:
    LogEntry* freshEntry();

    static constexpr int POOL_GROWTH = 100;

    // Oldest first; owned by the pool. Room for the limit is made once, so that logging takes no memory once the
    // log is full.
    std::vector<LogEntry*> _log;
    ostrane::ObjectPool<LogEntry> _entryPool;
};

}   // namespace tidewhistle
