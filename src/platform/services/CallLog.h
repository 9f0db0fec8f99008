#pragma once
#include "platform/services/Secrets.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The record of every call the game made of the outside packages and of every answer they gave, for tests:
// one entry a call, "operation argument...", with the secrets already redacted.
class CallLog {
public:
    explicit CallLog(const Secrets& secrets) : _secrets(secrets) {}

    void record(std::string_view operation, std::initializer_list<std::string> arguments = {});

    const std::vector<std::string>& entries() const { return _entries; }
    // The entries that start with the operation's name, in order.
    std::vector<std::string> entriesOf(std::string_view operation) const;
    void clear() { _entries.clear(); }

private:
    const Secrets& _secrets;
    std::vector<std::string> _entries;
};

}   // namespace platform::services
