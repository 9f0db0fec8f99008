/*
 * Both lookups walk the objects being checked from the innermost outwards and stop at the first
 * that has the key, even when its value is of a kind they can't use, so an outer object never
 * answers for an inner one.
 */
#include "assetc/ShapeContext.h"

#include <cmath>

namespace assetc {

std::string ShapeContext::enclosingText(const std::string& key) const {
    for (auto object = _enclosing.rbegin(); object != _enclosing.rend(); ++object) {
        const auto member = object->value().find(key);
        if (member == object->value().end()) continue;
        if (member->is_string()) return member->get<std::string>();
        // A value that is no number becomes 0.5, which fails the whole-number test and so gives
        // "".
        const double number = member->is_number() ? member->get<double>() : 0.5;
        const bool whole = std::floor(number) == number && std::fabs(number) < 1e15;
        return whole ? std::to_string(static_cast<long long>(number)) : "";
    }
    return "";
}

std::optional<std::size_t> ShapeContext::enclosingLength(const std::string& key) const {
    for (auto object = _enclosing.rbegin(); object != _enclosing.rend(); ++object) {
        const auto member = object->value().find(key);
        if (member != object->value().end()) return member->is_array() ? std::optional(member->size()) : std::nullopt;
    }
    return std::nullopt;
}

}   // namespace assetc
