#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace tidewhistle {

// One line of the in-memory log: its level, when it was written (milliseconds since the epoch), an id, a message
// and any attached data. Entries are pooled and refilled by the logger, never made by its callers.
struct LogEntry {
    // Room for any manager's name and any event's name, so that refilling a pooled entry takes no new memory.
    LogEntry() {
        id.reserve(ID_CAPACITY);
        message.reserve(MESSAGE_CAPACITY);
    }

    static constexpr std::size_t ID_CAPACITY = 32;
    static constexpr std::size_t MESSAGE_CAPACITY = 64;

    std::string level;
    double timestamp = -1;
    std::string id;
    std::string message;
    nlohmann::ordered_json data;
};

}   // namespace tidewhistle
