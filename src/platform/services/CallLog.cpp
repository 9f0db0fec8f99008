/*
 * Keeps calls as flat text entries in the order they were made. Redaction happens as an entry is
 * stored, so a secret has to be registered before the call that carries it is recorded.
 */
#include "platform/services/CallLog.h"

namespace platform::services {

void CallLog::record(std::string_view operation, std::initializer_list<std::string> arguments) {
    std::string entry(operation);
    for (const auto& argument : arguments) entry += " " + argument;
    _entries.push_back(_secrets.redact(entry));
}

// The name must be followed by a space or the end of the entry: "alert.show" finds "alert.show ->
// 1" but not "alert.showAll".
std::vector<std::string> CallLog::entriesOf(std::string_view operation) const {
    std::vector<std::string> found;
    for (const auto& entry : _entries)
        if (entry.starts_with(operation) && (entry.size() == operation.size() || entry[operation.size()] == ' '))
            found.push_back(entry);
    return found;
}

}   // namespace platform::services
