/*
 * Reads single values by position from a JSON array, giving an empty text or 0 when there is no
 * array, no such index or another type.
 */
#include "platform/services/NativeExtension.h"

namespace platform::services {

std::string NativeExtension::textArg(const nlohmann::ordered_json& args, std::size_t index) {
    if (!args.is_array() || index >= args.size() || !args[index].is_string()) return {};
    return args[index].get<std::string>();
}

// Fractions are accepted and cut off: 2.9 reads as 2.
long long NativeExtension::intArg(const nlohmann::ordered_json& args, std::size_t index) {
    if (!args.is_array() || index >= args.size() || !args[index].is_number()) return 0;
    return args[index].get<long long>();
}

} // namespace platform::services
