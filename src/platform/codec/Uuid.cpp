/*
 * Draws a random UUID into a local buffer and returns its text form.
 */
#include "platform/codec/Uuid.h"

#include <uuid/uuid.h>

namespace platform::codec {

std::string Uuid::generate() {
    uuid_t id;
    uuid_generate_random(id);
    char text[UUID_STR_LEN];
    uuid_unparse_lower(id, text);
    return text;
}

}   // namespace platform::codec
