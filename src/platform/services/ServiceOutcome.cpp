/*
 * Reads the arguments of a scripted outcome by index as text, whole number or double, giving the
 * caller's fallback when the index is past the end.
 */
#include "platform/services/ServiceOutcome.h"

#include <charconv>

namespace platform::services {

std::string ServiceOutcome::arg(std::size_t index, std::string_view fallback) const {
    return index < args.size() ? args[index] : std::string(fallback);
}

long long ServiceOutcome::intArg(std::size_t index, long long fallback) const {
    if (index >= args.size()) return fallback;
    long long value = fallback;
    const auto& text = args[index];
    // from_chars leaves value alone when it can read no number, so "abc" also gives the fallback,
    // while "12x" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

double ServiceOutcome::numberArg(std::size_t index, double fallback) const {
    if (index >= args.size()) return fallback;
    double value = fallback;
    const auto& text = args[index];
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}   // namespace platform::services
