/*
 * Wraps a positional argument array in a one-member object so that the reader can split it into
 * one reader per element, then serves typed reads by index. An index past the end becomes a fault
 * and reads as an empty text or 0, so callers need no bounds check of their own.
 */
#include "platform/services/CallArguments.h"

#include <fmt/format.h>

namespace platform::services {

namespace {

constexpr std::string_view LIST = "arguments";

}   // namespace

// The initialisers depend on the declaration order of the fields: _reader reads _named, and _items
// is split from _reader.
CallArguments::CallArguments(const nlohmann::ordered_json& args, const std::string& call)
    : _named(nlohmann::ordered_json::object({{LIST, args}})), _reader(_named, call), _items(_reader.items(LIST)) {}

const codec::DataReader* CallArguments::item(std::size_t index, std::string_view expected) const {
    if (index < _items.size()) return &_items[index];
    // With two arguments, index 2 is reported at "arguments[2]".
    _reader.fault(fmt::format("{}[{}]", LIST, index), fmt::format("missing, expected {}", expected));
    return nullptr;
}

std::string CallArguments::text(std::size_t index) const {
    const codec::DataReader* argument = item(index, "a text");
    return argument ? argument->text() : std::string();
}

int CallArguments::integer(std::size_t index) const {
    const codec::DataReader* argument = item(index, "a whole number");
    return argument ? argument->integer() : 0;
}

long long CallArguments::int64(std::size_t index) const {
    const codec::DataReader* argument = item(index, "a whole number");
    return argument ? argument->int64() : 0;
}

}   // namespace platform::services
