#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The secret texts the game has handed to the packages (keys, signatures, the game secret, access tokens), and
// their removal from anything the services layer writes down: each occurrence becomes REDACTED.
class Secrets {
public:
    static constexpr std::string_view REDACTED = "[redacted]";

    void add(std::string_view secret);
    std::string redact(std::string_view text) const;
    void redact(nlohmann::ordered_json& value) const;   // every key and string inside, in place

private:
    std::vector<std::string> _secrets;   // longest first, so that a secret holding another is replaced whole
};

}   // namespace platform::services
