#pragma once
#include <string>

namespace platform::codec {

// Random (version 4) UUIDs from libuuid, as the 36-character lower-case text with hyphens,
// e.g. "0f8fad5b-d9cb-469f-a165-70867728950e".
class Uuid {
public:
    static std::string generate();
};

}   // namespace platform::codec
