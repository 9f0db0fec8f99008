#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace tidewhistle {

// One line of the in-memory log: its level, when it was written (milliseconds since the epoch), an id, a message
// and any attached data. Entries are pooled and refilled by the logger, never made by its callers.
struct LogEntry {
    std::string level;
    double timestamp = -1;
    std::string id;
    std::string message;
    nlohmann::ordered_json data;
};

}   // namespace tidewhistle
