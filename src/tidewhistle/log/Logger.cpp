/*
 * Refills pooled entries and keeps them ordered by age: below the limit log draws from the pool,
 * from then on it recycles the front entry.
 */
#include "tidewhistle/log/Logger.h"

#include "platform/runtime/Clock.h"

#include <algorithm>
#include <utility>

namespace tidewhistle {

Logger::Logger(Lock) : _entryPool(ostrane::ObjectPool<LogEntry>::createClassPool(POOL_GROWTH, POOL_GROWTH)) {
    _log.reserve(ENTRY_LIMIT);
}

void Logger::init() {
    clear();
}

LogEntry& Logger::log(std::string_view level, std::string_view id, std::string_view message,
                      nlohmann::ordered_json data) {
    LogEntry* entry = freshEntry();
    entry->level = level;
    entry->timestamp = platform::runtime::Clock::instance().epochMilliseconds();
    entry->id = id;
    entry->message = message;
    entry->data = std::move(data);
    _log.push_back(entry);
    return *entry;
}

void Logger::clear() {
    while (!_log.empty()) {
        _entryPool.returnObject(_log.back());
        _log.pop_back();
    }
}

LogEntry* Logger::freshEntry() {
    if (_log.size() < ENTRY_LIMIT) return _entryPool.getObject();
    LogEntry* oldest = _log.front();
    // Turns [a, b, c] into [b, c, a], so that pop_back drops the oldest and log can append it
    // again within the reserved room. The cost is one pass over the pointers per entry.
    std::rotate(_log.begin(), _log.begin() + 1, _log.end());
    _log.pop_back();
    return oldest;
}

}   // namespace tidewhistle
