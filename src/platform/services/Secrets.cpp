/*
 * Collects secret texts and replaces them in plain strings or throughout a JSON value. The JSON
 * form walks the value recursively and hands each string and key to the text form.
 */
#include "platform/services/Secrets.h"

#include <algorithm>

namespace platform::services {

void Secrets::add(std::string_view secret) {
    if (secret.empty() || std::find(_secrets.begin(), _secrets.end(), secret) != _secrets.end()) return;
    _secrets.emplace_back(secret);
    // With "abc" and "abcdef" registered, replacing "abc" first would leave "def" readable.
    std::stable_sort(_secrets.begin(), _secrets.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string Secrets::redact(std::string_view text) const {
    std::string result(text);
    // Each search resumes behind the inserted marker, so a secret that is part of the marker
    // cannot make the loop endless.
    for (const auto& secret : _secrets)
        for (auto at = result.find(secret); at != std::string::npos; at = result.find(secret, at + REDACTED.size()))
            result.replace(at, secret.size(), REDACTED);
    return result;
}

void Secrets::redact(nlohmann::ordered_json& value) const {
    if (value.is_string()) {
        value = redact(value.get_ref<const std::string&>());
    } else if (value.is_array()) {
        for (auto& element : value) redact(element);
    } else if (value.is_object()) {
        // Keys cannot be renamed in place, so the object is rebuilt in the same order. If two keys
        // become equal by redaction, the later value stays.
        nlohmann::ordered_json cleaned = nlohmann::ordered_json::object();
        for (auto& [key, element] : value.items()) {
            redact(element);
            cleaned[redact(key)] = std::move(element);
        }
        value = std::move(cleaned);
    }
}

}   // namespace platform::services
